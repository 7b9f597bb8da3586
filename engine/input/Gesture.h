#pragma once
// Base of the gesture recognisers on world objects (the object also needs a
// Collider2D to be hit). A disabled recogniser gets no pointers and drops
// the one it follows.
//
// Thresholds, with their units. Screen distances are converted with
// engine::Platform::Dpi(), read as logical pixels per inch.
#include "engine/core/Component.h"
#include "engine/input/Pointer.h"

namespace engine {

class Gesture : public Component {
public:
    // Movement allowed before a tap fails and before a drag starts: 10 dp.
    static constexpr float kSlopDp = 10.f;
    // A tap is a press released within 0.5 s.
    static constexpr float kTapMaxSeconds = 0.5f;
    // A flick is the stroke of the last 0.1 s before release, 8 mm or longer.
    static constexpr float kFlickWindowSeconds = 0.1f;
    static constexpr float kFlickMinMillimetres = 8.f;

    static float DpToPixels(float dp);  // px = dp x dpi / 160
    static float MillimetresToPixels(float mm);
    static float SlopPixels() { return DpToPixels(kSlopDp); }

    // The pointer followed, or -1.
    int ActivePointerId() const { return pointerId_; }

protected:
    friend class Input;
    virtual void PointerPressed(const Pointer&) {}
    virtual void PointerMoved(const Pointer&) {}
    virtual void PointerReleased(const Pointer&) {}
    // The pointer is dropped without a release (gesture disabled, pointer
    // cancelled): end without reporting a tap or flick.
    virtual void PointerCancelled() {}
    // Every frame while it follows a pointer, after the frame's events.
    virtual void Tick(const Pointer&, double) {}
    void OnDisable() override;

private:
    int pointerId_ = -1;
};

}  // namespace engine
