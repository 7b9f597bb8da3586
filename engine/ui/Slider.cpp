/*
 * Keeps one number inside a range and maps it to and from a position along a track. Presses, drags
 * and arrow steps all go through SetValue, which clamps, moves the fill and handle, then raises
 * onValueChanged. A press sets following_, and while that flag is set drags are obeyed and the
 * release commits.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Ordering the bounds first lets minValue exceed maxValue, since std::clamp needs its low bound no
// greater than its high one.
float Slider::Held(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    return std::clamp(v, lo, hi);
}

void Slider::SetValue(float v) {
    const float held = Held(v);
    // An unchanged value stops here, so dragging past an end raises nothing more.
    if (held == value_) return;
    value_ = held;
    // Listeners run after this and find the fill and handle already in place.
    Layout();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Held(v);
    Layout();
}

float Slider::NormalizedValue() const {
    const float range = maxValue - minValue;
    // A reversed range still works: from 10 to 0, value 7 gives -3 / -10 = 0.3.
    return range == 0 ? 0.f : std::clamp((value_ - minValue) / range, 0.f, 1.f);
}

void Slider::Nudge(int steps) {
    if (!interactable() || !isActiveAndEnabled() || steps == 0) return;
    SetValue(value_ + static_cast<float>(steps) * step);
    // Raised even when the clamp left the value unchanged, as with a step up at the maximum.
    onValueCommitted.Invoke(value_);
}

bool Slider::OnFocusArrow(Vector2 direction) {
    if (direction.x == 0) return false;
    // At either end the arrow is still the slider's: the focus does not jump sideways.
    Nudge(direction.x > 0 ? 1 : -1);
    return true;
}

RectTransform* Slider::Track() const {
    if (auto* t = track.Get()) return t;
    return gameObject().rectTransform();
}

float Slider::ValueAt(Vector2 screen) const {
    RectTransform* t = Track();
    const Canvas* canvas = Canvas::Of(gameObject());
    // Returning the current value makes the caller's SetValue do nothing.
    if (!t || !canvas) return value_;
    const Vector3 local = t->InverseTransformPoint(canvas->ScreenToCanvasPoint(screen));
    const Rect r = t->LocalRect();
    if (r.width <= 0) return value_;
    const float share = std::clamp((local.x - r.x) / r.width, 0.f, 1.f);
    return minValue + share * (maxValue - minValue);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!interactable() || !isActiveAndEnabled()) return;
    following_ = true;
    SetValue(ValueAt(e.position));
}

void Slider::OnDrag(const PointerEventData& e) {
    if (following_ && interactable()) SetValue(ValueAt(e.position));
}

void Slider::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    // A press that was refused commits nothing.
    if (!following_) return;
    following_ = false;
    onValueCommitted.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    following_ = false;
    Layout();
}

void Slider::Layout() {
    RectTransform* t = Track();
    if (!t) return;
    const Rect r = t->LocalRect();
    const float share = NormalizedValue();
    const float left = r.x;
    if (auto* f = fill.Get()) {
        // With the pivot on its left edge the fill grows rightwards only. For a track at x -100,
        // 200 wide, a share of 0.25 gives a fill 50 wide and a handle at -50.
        f->SetPivot({0, 0.5f});
        f->SetLocalPosition({left, f->LocalPosition().y, 0});
        f->SetSizeDelta({share * r.width, f->SizeDelta().y});
    }
    if (auto* h = handle.Get()) h->SetLocalPosition({left + share * r.width, h->LocalPosition().y, 0});
}

}  // namespace engine
