#pragma once
// A pan: TransformStarted once the pointer has moved beyond the slop, then
// Transformed for every move (DeltaPosition: the world-space movement since
// the previous change; the first change covers the movement since the
// press), TransformCompleted on release (only when it started). A started
// pan whose pointer is cancelled (or whose recogniser is disabled) raises
// TransformCancelled instead, and IsTransforming() turns false.
// World positions go through the main camera.
#include "engine/core/Event.h"
#include "engine/input/Gesture.h"

namespace engine {

class TransformGesture : public Gesture {
public:
    Event<TransformGesture&> TransformStarted;
    Event<TransformGesture&> Transformed;
    Event<TransformGesture&> TransformCompleted;
    Event<TransformGesture&> TransformCancelled;

    Vector3 DeltaPosition() const { return delta_; }
    Vector2 ScreenPosition() const { return screen_; }
    Vector2 PreviousScreenPosition() const { return previousScreen_; }
    bool IsTransforming() const { return started_; }

    // A pan without a pointer (the keys carry the object themselves): Begin
    // raises TransformStarted (false, and nothing raised, while disabled,
    // following a pointer or already panning); End raises TransformCompleted,
    // or TransformCancelled when cancelled. Changes are the caller's.
    bool Begin();
    void End(bool cancelled);

protected:
    void PointerPressed(const Pointer&) override;
    void PointerMoved(const Pointer&) override;
    void PointerReleased(const Pointer&) override;
    void PointerCancelled() override;
    // A pan the keys began ends as a cancelled one.
    void OnDisable() override;

private:
    static Vector3 ToWorld(Vector2 screen);
    bool started_ = false;
    Vector2 screen_, previousScreen_, lastChangeScreen_;
    Vector3 delta_;
};

}  // namespace engine
