#pragma once
// A world on the offscreen SDL backend for tests: a temporary data folder,
// the source tree's resources, a fixed frame time and pixel read-back.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace sdltest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline Rgb Hex(unsigned v) { return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)}; }

inline bool Near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The window's own pixels as the renderer holds them (RGBA, rows from the top).
inline std::vector<std::uint8_t> WindowPixels(engine::SdlBackend& backend) {
    SDL_Renderer* r = SDL_GetRenderer(backend.Window());
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(r, &pw, &ph);
    std::vector<std::uint8_t> px(static_cast<size_t>(pw) * ph * 4);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), pw * 4);
    return px;
}

// A UI image of a built-in shape under parent, centred at `at`.
inline engine::GameObject* AddShape(engine::Transform& parent, const std::string& name, engine::Vector2 at,
                                    engine::Vector2 size, unsigned colour, engine::ImageShape shape,
                                    float cornerRadius) {
    auto* g = engine::GameObject::CreateUI(name, &parent);
    g->rectTransform()->SetSizeDelta(size);
    g->transform().SetLocalPosition({at.x, at.y, 0});
    auto* image = g->AddComponent<engine::Image>();
    image->color = engine::Color::Hex(colour);
    image->shape = shape;
    image->cornerRadius = cornerRadius;
    return g;
}

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The frame read back at the logical size, 720 x 1280, rows from the top.
struct Frame {
    std::vector<std::uint8_t> rgba;
    Rgb At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * 720 + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // Pixels within a rectangle (x, y of the top-left, size) that are near a colour.
    int Count(int x0, int y0, int w, int h, Rgb colour, int tolerance = 24) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += Near(At(x, y), colour, tolerance) ? 1 : 0;
        return n;
    }
};

class SdlWorld {
public:
    static constexpr float kDt = 1.f / 60.f;

    explicit SdlWorld(bool sound = false) : SdlWorld(Offscreen(sound)) {}
    // A world on a backend made with these options (a window on SDL's dummy
    // video driver, for instance).
    explicit SdlWorld(const engine::SdlBackendOptions& options) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quadrelle-sdl-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary data folder");
        dataDir_ = tmpl;
        engine::Platform::ResetForTests();
        engine::Platform::SetDataDir(dataDir_);
        engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
        engine::Log::SetPrintLevel(engine::LogLevel::Warning);
        auto b = std::make_unique<engine::SdlBackend>(options);
        backend_ = b.get();
        world_ = std::make_unique<engine::World>(std::move(b));
        backend_->Attach();
    }
    ~SdlWorld() {
        world_.reset();
        engine::Prefs::Close();
        engine::Platform::ResetForTests();
        engine::Resources::ClearCache();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    static engine::SdlBackendOptions Offscreen(bool sound) {
        engine::SdlBackendOptions options;
        options.offscreen = true;
        options.sound = sound;
        return options;
    }

    engine::World& world() { return *world_; }
    engine::SdlBackend& backend() { return *backend_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    void Load(const std::string& scene) { world_->LoadScene(scene, engine::LoadSceneMode::Single); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Step(kDt);
    }
    Frame Read() { return {backend_->ReadPixels()}; }

private:
    std::filesystem::path dataDir_;
    engine::SdlBackend* backend_ = nullptr;
    std::unique_ptr<engine::World> world_;
};

}  // namespace sdltest
