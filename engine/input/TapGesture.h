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
