#pragma once
// Flicked: on release, the screen vector of the stroke's last
// kFlickWindowSeconds (from the pointer's position that long before the
// release to the release position) is at least kFlickMinMillimetres long.
#include "engine/core/Event.h"
#include "engine/input/Gesture.h"

namespace engine {

class FlickGesture : public Gesture {
public:
    Event<FlickGesture&> Flicked;
    // In logical screen pixels, y up.
    Vector2 ScreenFlickVector() const { return vector_; }
    float ScreenFlickTime() const { return time_; }
    // A flick without a pointer (the keys) along a screen vector; false,
    // and nothing raised, while disabled or following a pointer.
    bool Perform(Vector2 screenVector);

    // The stroke vector of the window before the pointer's last sample.
    static Vector2 StrokeVector(const Pointer& p, float window, float* seconds = nullptr);

protected:
    void PointerReleased(const Pointer&) override;

private:
    Vector2 vector_;
    float time_ = 0;
};

}  // namespace engine
