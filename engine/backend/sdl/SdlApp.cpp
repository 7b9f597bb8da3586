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
#include "engine/backend/sdl/FrameTrace.h"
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

SdlLoop::SdlLoop(World& world, SdlBackend& backend, const SdlRunOptions& options)
    : world_(world), backend_(backend), options_(options) {
    // The frame time of a window in motion: one display refresh.
    slot_ = 1.0 / backend_.RefreshRate();
    if (!options_.offscreen) TightenTimerSlack();
    pacer_ = std::make_unique<FramePacer>(slot_, Now());
    FrameTrace::Begins(0, slot_);
    dt_ = options_.offscreen ? kOffscreenFrame : static_cast<float>(slot_);
}

SdlLoop::~SdlLoop() = default;

bool SdlLoop::Step(float dt) {
    world_.Step(dt);
    ++frame_;
    if (Platform::QuitRequested() || backend_.CloseRequested()) return false;
    return options_.frames <= 0 || frame_ < options_.frames;
}

bool SdlLoop::Still() { return !world_.Pending().Any() && !backend_.DrewChange(); }

bool SdlLoop::Pass() {
    if (!Step(dt_)) return false;
    if (options_.offscreen) return true;  // a fixed clock: runs are repeatable
    const World::Activity pending = world_.Pending();
    const bool still = !pending.Any() && !backend_.DrewChange();
    const auto plan =
        pacer_->AfterFrame(still, backend_.Presented(), backend_.PresentWaitsForDisplay(), Now(), pending.input);
    bool event = false;
    if (plan.waitForEvents > 0.0005) event = backend_.WaitForEvents(static_cast<int>(plan.waitForEvents * 1000.0));
    if (!event && !plan.still) SleepUntil(plan.sleepUntil);
    const double begun = Now();
    dt_ = SdlApp::FrameTime(pacer_->Begin(begun, event), options_.maxFrameSeconds);
    FrameTrace::Begins(begun - pacer_->Beat(), slot_);
    return true;
}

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

        SdlLoop loop(world, *backend, options);
        while (loop.Pass()) {
        }
        if (!options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot)) rc = 1;
    }
    return rc;
}

}  // namespace engine
