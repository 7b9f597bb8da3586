/*
 * Judges whether a press was a tap: moves and frame ticks can fail it for the rest of the press,
 * and the release decides.
 */
#include "engine/input/TapGesture.h"

namespace engine {

void TapGesture::PointerPressed(const Pointer& p) {
    failed_ = false;
    position_ = p.position;
}

void TapGesture::PointerMoved(const Pointer& p) {
    if (p.maxTravel > SlopPixels()) failed_ = true;
}

void TapGesture::Tick(const Pointer& p, double now) {
    if (now - p.pressTime > kTapMaxSeconds + 1e-6) failed_ = true;
}

bool TapGesture::Perform(Vector2 screen) {
    if (!isActiveAndEnabled() || ActivePointerId() >= 0) return false;
    position_ = screen;
    Tapped.Invoke(*this);
    return true;
}

void TapGesture::PointerReleased(const Pointer& p) {
    // Travel and time are checked again because the release adds its own sample, perhaps with no
    // move or tick before it.
    bool ok = !failed_ && p.maxTravel <= SlopPixels() && p.time - p.pressTime <= kTapMaxSeconds + 1e-6;
    failed_ = false;
    position_ = p.position;
    if (ok) Tapped.Invoke(*this);
}

}  // namespace engine
