#include "engine/backend/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include "engine/backend/sdl/FramePacer.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr float kOffscreenFrame = 1.f / 60.f;

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Sleeps until the time `until`, to some tens of microseconds: a frame late
// by a millisecond is a frame gap over a refresh. A sleep ends late by the
// timer's slack and more on a busy machine, so it ends a millisecond early
// and the rest is slept in short naps.
void SleepUntil(double until) {
    for (;;) {
        const double left = until - Now();
        if (left <= 0.00005) return;
        const double nap = left > 0.0015 ? left - 0.001 : std::min(left, 0.0002);
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(nap * 1e6)));
    }
}

// Wake-ups on time: the system's default slack lets every sleep end up to
// 50 microseconds late, and the loop's naps add them up.
void TightenTimerSlack() {
#if defined(__linux__)
    prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
#endif
}
}  // namespace

float SdlApp::FrameTime(double measuredSeconds, float maxSeconds) {
    return static_cast<float>(std::clamp(measuredSeconds, 0.0, static_cast<double>(maxSeconds)));
}

int SdlApp::Run(const SdlRunOptions& options, const std::function<void(World&)>& boot) {
    SdlBackendOptions bo;
    bo.offscreen = options.offscreen;
    bo.windowWidth = options.windowWidth;
    bo.windowHeight = options.windowHeight;
    bo.rememberPlace = !options.offscreen;
    bo.readBack = !options.screenshot.empty();
    std::unique_ptr<SdlBackend> owned;
    try {
        owned = std::make_unique<SdlBackend>(bo);
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) + (options.offscreen ? "" : " (with no display, --headless runs offscreen)"));
        return 1;
    }
    SdlBackend* backend = owned.get();
    int rc = 0;
    {
        World world(std::move(owned));
        backend->Attach();
        boot(world);
        StartupTrace::Mark("first scene built");

        // The frame time of a window in motion: one display refresh.
        const double slot = 1.0 / backend->RefreshRate();
        if (!options.offscreen) TightenTimerSlack();
        FramePacer pacer(slot, Now());
        float dt = options.offscreen ? kOffscreenFrame : static_cast<float>(slot);
        for (int frame = 0; options.frames <= 0 || frame < options.frames; ++frame) {
            world.Step(dt);
            if (Platform::QuitRequested() || backend->CloseRequested()) break;
            if (options.offscreen) continue;  // a fixed clock: runs are repeatable
            // Still: nothing moves or waits, and the picture did not change.
            const World::Activity pending = world.Pending();
            const bool still = !pending.Any() && !backend->DrewChange();
            const auto plan =
                pacer.AfterFrame(still, backend->Presented(), backend->PresentWaitsForDisplay(), Now(), pending.input);
            bool event = false;
            if (plan.waitForEvents > 0.0005)
                event = backend->WaitForEvents(static_cast<int>(plan.waitForEvents * 1000.0));
            if (!event && !plan.still) SleepUntil(plan.sleepUntil);
            dt = FrameTime(pacer.Begin(Now(), event), options.maxFrameSeconds);
        }
        if (!options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot)) rc = 1;
    }
    return rc;
}

}  // namespace engine
