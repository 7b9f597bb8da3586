#include "engine/backend/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr float kOffscreenFrame = 1.f / 60.f;
constexpr double kTargetFrame = 1.0 / 60.0;
}  // namespace

float SdlApp::FrameTime(double measuredSeconds, float maxSeconds) {
    return static_cast<float>(std::clamp(measuredSeconds, 0.0, static_cast<double>(maxSeconds)));
}

int SdlApp::Run(const SdlRunOptions& options, const std::function<void(World&)>& boot) {
    SdlBackendOptions bo;
    bo.offscreen = options.offscreen;
    bo.windowWidth = options.windowWidth;
    bo.windowHeight = options.windowHeight;
    std::unique_ptr<SdlBackend> owned;
    try {
        owned = std::make_unique<SdlBackend>(bo);
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) +
                   (options.offscreen ? "" : " (with no display, --headless runs offscreen)"));
        return 1;
    }
    SdlBackend* backend = owned.get();
    int rc = 0;
    {
        World world(std::move(owned));
        backend->Attach();
        boot(world);
        StartupTrace::Mark("first scene loaded");

        Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        float dt = kOffscreenFrame;
        for (int frame = 0; options.frames <= 0 || frame < options.frames; ++frame) {
            world.Step(dt);
            if (frame == 0) StartupTrace::Mark("first frame drawn");
            if (Platform::QuitRequested() || backend->CloseRequested()) break;
            if (options.offscreen) continue;  // a fixed clock: runs are repeatable
            Uint64 now = SDL_GetPerformanceCounter();
            double spent = static_cast<double>(now - last) / static_cast<double>(freq);
            // Vsync paces the loop; without it, do not spin faster than the display.
            if (spent < kTargetFrame * 0.5) {
                SDL_Delay(static_cast<Uint32>((kTargetFrame - spent) * 1000.0));
                now = SDL_GetPerformanceCounter();
                spent = static_cast<double>(now - last) / static_cast<double>(freq);
            }
            last = now;
            dt = FrameTime(spent, options.maxFrameSeconds);
        }
        if (!options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot)) rc = 1;
    }
    return rc;
}

}  // namespace engine
