/*
 * Reads and sets the clock fields of the current world, looked up afresh on each call, so no time
 * is kept here. Without a world the readings are 0 and the scale is 1.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

float Time::DeltaTime() {
    auto* w = World::CurrentOrNull();
    return w ? w->deltaTime : 0.f;
}
float Time::UnscaledDeltaTime() {
    auto* w = World::CurrentOrNull();
    return w ? w->unscaledDeltaTime : 0.f;
}
float Time::TimeScale() {
    auto* w = World::CurrentOrNull();
    return w ? w->timeScale : 1.f;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0, which stops game time instead of reversing it. World::Step
    // computes deltaTime at its start, so the change shows from the next frame on.
    if (auto* w = World::CurrentOrNull()) w->timeScale = scale < 0 ? 0 : scale;
}
double Time::TimeSinceStart() {
    auto* w = World::CurrentOrNull();
    return w ? w->time : 0.0;
}
double Time::UnscaledTimeSinceStart() {
    auto* w = World::CurrentOrNull();
    return w ? w->unscaledTime : 0.0;
}
std::uint64_t Time::FrameCount() {
    auto* w = World::CurrentOrNull();
    return w ? w->FrameCount() : 0;
}

}  // namespace engine
