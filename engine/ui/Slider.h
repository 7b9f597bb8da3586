#pragma once
// A value between minValue and maxValue set along a track: a press sets it
// at once from where it lands (a tap is enough), a drag follows the pointer,
// and Nudge steps it: with the keyboard focus on it, Left and Right nudge
// it by one step (the focus stays), Up and Down move the focus on. onValueChanged is
// raised on every change, onValueCommitted once the pointer lets go or a
// step is taken, for what should be kept rather than followed.
//
// The object's own rectangle takes the press (give it a raycast-target
// graphic, tall enough for a finger); `track` is the rectangle whose width
// spans the values, left to right (the object's own when not set). `fill`
// and `handle`, children of the track, show the value: the fill grows from
// the track's left end to it, the handle sits on it.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    // What one Nudge moves.
    float step = 0.1f;
    Ref<RectTransform> track;
    Ref<RectTransform> fill;
    Ref<RectTransform> handle;
    Event<float> onValueChanged;
    Event<float> onValueCommitted;

    float value() const { return value_; }
    // Held between minValue and maxValue; raises onValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a share of the range, 0..1.
    float NormalizedValue() const;
    // steps times step up (positive) or down, then committed.
    void Nudge(int steps);

    bool HandlesDrag() const override { return true; }
    bool OnFocusArrow(Vector2 direction) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    float Held(float v) const;
    // The value under a screen point, along the track.
    float ValueAt(Vector2 screen) const;
    RectTransform* Track() const;
    void Layout();

    float value_ = 0;
    bool following_ = false;
};

}  // namespace engine
