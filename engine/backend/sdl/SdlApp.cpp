#include "engine/backend/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr float kOffscreenFrame = 1.f / 60.f;
// A still window sleeps until an event comes, and at most this long.
constexpr int kStillWaitMs = 1000;

double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Sleeps until `seconds` after `from` have passed (to a tenth of a millisecond
// or so: a frame late by a millisecond is a frame gap over a refresh).
void SleepUntil(Uint64 from, double seconds) {
    const Uint64 now = SDL_GetPerformanceCounter();
    double left = seconds - (now >= from ? Seconds(from, now) : -Seconds(now, from));
    if (left > 0.0001) std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(left * 1e6)));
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
        Uint64 last = SDL_GetPerformanceCounter();  // when the last frame began
        Uint64 due = last;                          // when it was due, on the display's beat
        float dt = options.offscreen ? kOffscreenFrame : static_cast<float>(slot);
        for (int frame = 0; options.frames <= 0 || frame < options.frames; ++frame) {
            world.Step(dt);
            if (Platform::QuitRequested() || backend->CloseRequested()) break;
            if (options.offscreen) continue;  // a fixed clock: runs are repeatable
            if (!world.Pending().Any() && !backend->DrewChange()) {
                // Still: nothing moves or waits, and the picture did not change.
                // Sleep until the player (or the system) does something, and
                // take it at once; the time asleep is no game time, the next
                // frame is one refresh.
                backend->WaitForEvents(kStillWaitMs);
                last = due = SDL_GetPerformanceCounter();
                dt = static_cast<float>(slot);
                continue;
            }
            if (backend->Presented() && backend->PresentWaitsForDisplay()) {
                // The present waited for the display already; half a refresh
                // at least, in case the display did not make it wait.
                SleepUntil(last, slot / 2);
                due = SDL_GetPerformanceCounter();
            } else {
                // One frame a refresh, on a steady beat: a frame that starts
                // late does not put off the ones after it (unless it is later
                // than a whole refresh).
                due += static_cast<Uint64>(slot * static_cast<double>(SDL_GetPerformanceFrequency()));
                const Uint64 now = SDL_GetPerformanceCounter();
                if (now > due) due = now;
                if (!backend->Presented()) {
                    // Nothing was drawn (a press read, a routine waiting): what
                    // comes before the beat, such as the press's release, is
                    // taken at once and drawn in the pass that reads it.
                    const double left = Seconds(now, due);
                    if (left > 0.0005 && backend->WaitForEvents(static_cast<int>(left * 1000.0)))
                        due = SDL_GetPerformanceCounter();
                }
                SleepUntil(due, 0);
            }
            Uint64 now = SDL_GetPerformanceCounter();
            dt = FrameTime(Seconds(last, now), options.maxFrameSeconds);
            last = now;
        }
        if (!options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot)) rc = 1;
    }
    return rc;
}

}  // namespace engine
