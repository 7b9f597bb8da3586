// What a run of the game costs on the SDL backend, scene by scene: a frame of
// `--headless` (nothing drawn), a window's frame when nothing changed (the
// draw list rebuilt and compared, nothing drawn) and when it is drawn (SDL's
// software renderer at the default 450 x 800 window), and the start inside
// the process: the backend, the window, the first scene and its first frame.
// Then a frame of motion as a window paints it, only where the picture
// changed: a piece turning (tapped again whenever it rests) and the level
// select's map gliding, with the window pixels each frame painted (and the
// pixels drawn into the map's kept picture, which most glide frames copy).
// Windows use SDL's dummy video driver, so no display is needed; the figures
// of the real window under X are scripts/measure's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/Allocations.h"
#include "engine/backend/sdl/ScrollLayer.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"
#include "game/app/LaunchOptions.h"
#include "game/board/RotatableSquare.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/play/LevelLauncher.h"
#include "game/save/SaveManager.h"
#include "game/scenes/SceneRegistry.h"

namespace {

// The scenes measured: the benchmark's range picks one.
const char* const kScenes[] = {"Splash", "Menu", "Level 1-2", "LevelSelect", "Preview"};

void Label(benchmark::State& state) { state.SetLabel(kScenes[state.range(0)]); }

struct TempData {
    std::filesystem::path dir;
    TempData() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quadrelle-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
    }
    ~TempData() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

class Run {
public:
    Run(bool window, int scene) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Platform::ResetForTests();
        engine::Platform::SetDataDir(data_.dir);
        engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        RegisterGameContent();
        Tarn::LevelManager::LevelManager::ResetForTests();
        Tarn::LevelManager::LevelManagerExtension::ResetForTests();
        SaveManager::ResetForTests();
        engine::SdlBackendOptions options;
        options.offscreen = !window;
        options.readBack = false;
        options.sound = false;
        auto b = std::make_unique<engine::SdlBackend>(options);
        backend = b.get();
        world = std::make_unique<engine::World>(std::move(b));
        backend->Attach();
        std::string name = kScenes[scene];
        if (name.rfind("Level ", 0) == 0)
            LevelLauncher::Open(name.substr(6));
        else
            world->LoadScene(name, engine::LoadSceneMode::Single);
    }
    ~Run() {
        world.reset();
        SaveManager::ResetForTests();
        Tarn::LevelManager::LevelManager::ResetForTests();
        engine::Prefs::Close();
        engine::Resources::ClearCache();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world->Step(1.f / 60.f);
    }

    engine::SdlBackend* backend = nullptr;
    std::unique_ptr<engine::World> world;

private:
    TempData data_;
};

void Frames(benchmark::State& state, Run& run, bool redraw) {
    run.Step(240);  // past the opening animations
    long long before = bench::Allocations();
    for (auto _ : state) {
        if (redraw) run.backend->RequestRedraw();
        run.Step();
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / state.iterations();
    Label(state);
}

// `quadrelle --headless --frames N` without --screenshot: the goal is 0.1 ms.
void BM_HeadlessFrame(benchmark::State& state) {
    Run run(false, static_cast<int>(state.range(0)));
    Frames(state, run, false);
}
BENCHMARK(BM_HeadlessFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// A still window's frame (the loop sleeps after one such frame).
void BM_WindowFrameUnchanged(benchmark::State& state) {
    Run run(true, static_cast<int>(state.range(0)));
    Frames(state, run, false);
}
BENCHMARK(BM_WindowFrameUnchanged)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// A window's frame drawn in full, as every frame of an animation is.
void BM_WindowFrameDrawn(benchmark::State& state) {
    Run run(true, static_cast<int>(state.range(0)));
    Frames(state, run, true);
}
BENCHMARK(BM_WindowFrameDrawn)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// From nothing to the first frame on screen, inside the process (no program
// or library loading): SDL's video, the window and renderer, the fonts, the
// scene with its files read afresh, the first frame drawn.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Run run(true, static_cast<int>(state.range(0)));
        run.Step();
        benchmark::DoNotOptimize(run.backend->DrawnFrames());
    }
    Label(state);
}
BENCHMARK(BM_StartToFirstFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Frames painted, and window pixels painted per painted frame.
struct Painted {
    std::uint64_t frames = 0;
    double pixels = 0;
    void Add(const engine::SdlBackend& b, std::uint64_t before) {
        if (b.DrawnFrames() == before) return;
        ++frames;
        pixels += static_cast<double>(b.DrawnPixels());
    }
    void Report(benchmark::State& state) const {
        state.counters["px/frame"] = frames ? pixels / static_cast<double>(frames) : 0;
        state.counters["painted"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    }
};

// A frame of level 1-4's preview while its top-left piece turns.
void BM_TurningPieceFrame(benchmark::State& state) {
    LaunchOptions::Current().level = "1-4";
    Run run(true, 4);
    run.Step(240);
    auto* piece = engine::GameObject::FindObjectOfType<RotatableSquare>();
    if (!piece) {
        state.SkipWithError("no turning piece");
        return;
    }
    engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(piece->transform().Position());
    Painted painted;
    for (auto _ : state) {
        if (!run.world->Pending().Any()) {
            engine::Input::Get().PointerDown(0, {at.x, at.y});
            engine::Input::Get().PointerUp(0, {at.x, at.y});
        }
        const auto before = run.backend->DrawnFrames();
        run.Step();
        painted.Add(*run.backend, before);
    }
    painted.Report(state);
    LaunchOptions::Current().level.clear();
}
BENCHMARK(BM_TurningPieceFrame)->Unit(benchmark::kMillisecond);

// A frame of the level select's map gliding up and down its whole height.
void BM_LevelSelectGlideFrame(benchmark::State& state) {
    Run run(true, 3);
    run.Step(240);
    auto* scroll = engine::GameObject::FindObjectOfType<engine::ScrollRect>();
    if (!scroll) {
        state.SkipWithError("no map");
        return;
    }
    Painted painted;
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 240) / 120.f;
        scroll->SetVerticalNormalizedPosition(t <= 1 ? t : 2 - t);
        const auto before = run.backend->DrawnFrames();
        run.Step();
        painted.Add(*run.backend, before);
    }
    painted.Report(state);
    // Frames copied from the map's kept picture, and the pixels drawn into it.
    if (const auto* layer = run.backend->Layer()) {
        const double n = static_cast<double>(state.iterations());
        state.counters["copied"] = static_cast<double>(layer->FramesCopied()) / n;
        state.counters["layer px/frame"] = static_cast<double>(layer->PixelsDrawn()) / n;
    }
}
BENCHMARK(BM_LevelSelectGlideFrame)->Unit(benchmark::kMillisecond);

}  // namespace
