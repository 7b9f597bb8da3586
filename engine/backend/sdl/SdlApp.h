#pragma once
// Runs the game on the SDL backend: makes the world, lets the caller load
// its first scene, then turns frames until the window closes, the game
// quits or the frame budget is spent, and writes the screenshot asked for.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class World;

struct SdlRunOptions {
    bool offscreen = false;
    // Points; 0: the size the window had when it last closed, else 450 x 800.
    int windowWidth = 0, windowHeight = 0;
    int frames = 0;  // 0: until the window closes or the game quits
    std::filesystem::path screenshot;
    // Longest frame time the game is given (a stall does not leap the clock).
    float maxFrameSeconds = 0.1f;
};

class SdlBackend;
class FramePacer;

// The frame loop of a run, one pass a call: the desktop turns Pass until it
// returns false; the browser calls Step from its own frame callback.
class SdlLoop {
public:
    SdlLoop(World& world, SdlBackend& backend, const SdlRunOptions& options);
    ~SdlLoop();
    SdlLoop(const SdlLoop&) = delete;
    SdlLoop& operator=(const SdlLoop&) = delete;

    // One frame of the world, dt seconds after the last; false once the run
    // is over (the window closed, the game quit or the frame budget is spent).
    bool Step(float dt);
    // Nothing moves or waits, and the last frame drew no change: the next
    // would be the same unless an event comes.
    bool Still();
    // The desktop's pass: a frame, then the wait until the next is due.
    bool Pass();

private:
    World& world_;
    SdlBackend& backend_;
    SdlRunOptions options_;
    std::unique_ptr<FramePacer> pacer_;
    double slot_ = 0;  // a display refresh, in seconds
    float dt_ = 0;
    int frame_ = 0;
};

class SdlApp {
public:
    // boot: loads the first scene. Returns the process exit code.
    static int Run(const SdlRunOptions& options, const std::function<void(World&)>& boot);

    // The frame time from the clock's measure: capped, never negative.
    static float FrameTime(double measuredSeconds, float maxSeconds);
};

}  // namespace engine
