#pragma once
// Frame time of the running world.
#include <cstdint>

namespace engine {

class Time {
public:
    // The frame's time step in game time (frame dt times the time scale).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Game time since the world started (follows the time scale).
    static double TimeSinceStart();
    static double UnscaledTimeSinceStart();
    // Number of frames begun so far; the first frame is 1.
    static std::uint64_t FrameCount();
};

}  // namespace engine
