// Frame cost of the Sandbox scene and of a level on the offscreen SDL
// backend (software renderer into a 720 x 1280 texture): a whole frame
// (with its heap allocations: a steady frame makes none), building the draw
// list, the draw path alone (painting a built list), and a screenshot's
// read-back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/Allocations.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/save/SaveManager.h"
#include "game/scenes/SceneRegistry.h"

namespace {

struct Sandbox {
    // A level of the shipped catalogue instead of the Sandbox, opened the way the game does.
    explicit Sandbox(const char* level = nullptr) {
        engine::Platform::ResetForTests();
        engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
        engine::Log::SetPrintLevel(engine::LogLevel::Warning);
        RegisterGameContent();
        engine::SdlBackendOptions options;
        options.offscreen = true;
        options.drawOffscreen = true;
        options.sound = false;
        auto b = std::make_unique<engine::SdlBackend>(options);
        backend = b.get();
        world = std::make_unique<engine::World>(std::move(b));
        backend->Attach();
        if (level) {
            dataDir = std::filesystem::temp_directory_path() / "quadrelle-bench-level";
            std::filesystem::create_directories(dataDir);
            engine::Platform::SetDataDir(dataDir);
            namespace LM = Tarn::LevelManager;
            SaveManager::Instance().Init();
            auto found = LM::LevelConfigExtension::FindLevelByName(LM::LevelManager::Config(), level);
            LM::LevelManagerExtension::LoadLevel(LM::LevelManager::Instance(), found);
        } else {
            world->LoadScene("Sandbox", engine::LoadSceneMode::Single);
        }
        // Past the opening animations: the steady state.
        for (int i = 0; i < 240; ++i) world->Step(1.f / 60.f);
    }
    ~Sandbox() {
        world.reset();
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
    }
    std::filesystem::path dataDir;
    engine::SdlBackend* backend = nullptr;
    std::unique_ptr<engine::World> world;
};

void Frames(benchmark::State& state, Sandbox& s) {
    long long before = bench::Allocations();
    for (auto _ : state) s.world->Step(1.f / 60.f);
    state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / state.iterations();
    state.SetItemsProcessed(state.iterations());
}

void BM_SandboxFrameOffscreen(benchmark::State& state) {
    Sandbox s;
    Frames(state, s);
}
BENCHMARK(BM_SandboxFrameOffscreen)->Unit(benchmark::kMillisecond);

void BM_LevelFrameOffscreen(benchmark::State& state) {
    Sandbox s("Level 1-2");  // no tutorial: a board waiting for a move
    Frames(state, s);
}
BENCHMARK(BM_LevelFrameOffscreen)->Unit(benchmark::kMillisecond);

void BM_SandboxDrawListBuild(benchmark::State& state) {
    Sandbox s;
    for (auto _ : state) benchmark::DoNotOptimize(engine::DrawList::Build(*s.world));
}
BENCHMARK(BM_SandboxDrawListBuild)->Unit(benchmark::kMicrosecond);

void BM_SandboxPaint(benchmark::State& state) {
    Sandbox s;
    auto commands = engine::DrawList::Build(*s.world);
    auto clear = engine::DrawList::ClearColor(*s.world);
    auto box = engine::Letterbox::Fit(720, 1280);
    for (auto _ : state) {
        s.backend->Painter().Paint(commands, clear, box, 720, 1280);
        s.backend->Painter().Submit();
        s.backend->Painter().EndFrame();
    }
    state.counters["commands"] = static_cast<double>(commands.size());
}
BENCHMARK(BM_SandboxPaint)->Unit(benchmark::kMillisecond);

// A read-back: the frame drawn again twice as large, scaled down and read.
void BM_SandboxScreenshotReadBack(benchmark::State& state) {
    Sandbox s;
    for (auto _ : state) benchmark::DoNotOptimize(s.backend->ReadPixels());
}
BENCHMARK(BM_SandboxScreenshotReadBack)->Unit(benchmark::kMillisecond);

}  // namespace
