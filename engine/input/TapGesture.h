#pragma once
// Tapped: a press released within kTapMaxSeconds that never moved more than
// the slop from where it went down.
#include "engine/core/Event.h"
#include "engine/input/Gesture.h"

namespace engine {

class TapGesture : public Gesture {
public:
    Event<TapGesture&> Tapped;
    Vector2 ScreenPosition() const { return position_; }
    // A tap without a pointer (the keys' Enter) at a screen point; false,
    // and nothing raised, while disabled or following a pointer.
    bool Perform(Vector2 screen);

protected:
    void PointerPressed(const Pointer&) override;
    void PointerMoved(const Pointer&) override;
    void PointerReleased(const Pointer&) override;
    void Tick(const Pointer&, double now) override;
    void PointerCancelled() override { failed_ = false; }

private:
    bool failed_ = false;
    Vector2 position_;
};

}  // namespace engine
