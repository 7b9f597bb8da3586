#pragma once
// Runs the game on the SDL backend: makes the world, lets the caller load
// its first scene, then turns frames until the window closes, the game
// quits or the frame budget is spent, and writes the screenshot asked for.
#include <filesystem>
#include <functional>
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

class SdlApp {
public:
    // boot: loads the first scene. Returns the process exit code.
    static int Run(const SdlRunOptions& options, const std::function<void(World&)>& boot);

    // The frame time from the clock's measure: capped, never negative.
    static float FrameTime(double measuredSeconds, float maxSeconds);
};

}  // namespace engine
