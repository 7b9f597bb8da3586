/*
 * Turns a held pointer into a pan: once travel passes the slop, changes of position are reported
 * as world-space deltas. Begin and End raise the start and end events without a pointer. started_
 * changes before the matching event is raised, so handlers see the new state.
 */
#include "engine/input/TransformGesture.h"

#include "engine/core/Camera.h"

namespace engine {

Vector3 TransformGesture::ToWorld(Vector2 screen) {
    if (auto* cam = Camera::Main()) {
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y, 0};
    }
    // Without a main camera, deltas come out in screen pixels.
    return {screen.x, screen.y, 0};
}

void TransformGesture::PointerPressed(const Pointer& p) {
    started_ = false;
    screen_ = previousScreen_ = lastChangeScreen_ = p.position;
    delta_ = {};
}

void TransformGesture::PointerMoved(const Pointer& p) {
    previousScreen_ = screen_;
    screen_ = p.position;
    if (!started_) {
        if (p.maxTravel <= SlopPixels()) return;
        started_ = true;
        TransformStarted.Invoke(*this);
        if (!started_) return;  // cancelled by a handler
    }
    if (screen_ == lastChangeScreen_) return;
    // Both points go through the camera as it is now, so a camera that moved since the last change
    // adds nothing to the delta.
    delta_ = ToWorld(screen_) - ToWorld(lastChangeScreen_);
    lastChangeScreen_ = screen_;
    Transformed.Invoke(*this);
}

void TransformGesture::PointerReleased(const Pointer& p) {
    // Only PointerMoved starts a pan, so a jump past the slop on the release alone raises nothing.
    if (!started_) return;
    if (p.position != lastChangeScreen_) {
        previousScreen_ = screen_;
        screen_ = p.position;
        delta_ = ToWorld(screen_) - ToWorld(lastChangeScreen_);
        lastChangeScreen_ = screen_;
        Transformed.Invoke(*this);
    }
    started_ = false;
    TransformCompleted.Invoke(*this);
}

bool TransformGesture::Begin() {
    if (!isActiveAndEnabled() || ActivePointerId() >= 0 || started_) return false;
    delta_ = {};
    started_ = true;
    TransformStarted.Invoke(*this);
    // A TransformStarted handler may already have ended the pan, so the state is read again.
    return started_;
}

void TransformGesture::End(bool cancelled) {
    if (!started_ || ActivePointerId() >= 0) return;
    started_ = false;
    delta_ = {};
    if (cancelled)
        TransformCancelled.Invoke(*this);
    else
        TransformCompleted.Invoke(*this);
}

void TransformGesture::OnDisable() {
    // A pan that follows a pointer is left to Gesture::OnDisable.
    if (started_ && ActivePointerId() < 0) {
        started_ = false;
        TransformCancelled.Invoke(*this);
    }
    Gesture::OnDisable();
}

void TransformGesture::PointerCancelled() {
    if (!started_) return;
    started_ = false;
    TransformCancelled.Invoke(*this);
}

}  // namespace engine
