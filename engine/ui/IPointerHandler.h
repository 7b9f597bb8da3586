#pragma once
// What UI components implement to receive the pointer.
//
// A pointer going down is hit-tested against the raycast-target graphics of
// the canvases that receive the pointer, topmost first. From the graphic
// hit, the press goes to the nearest object (itself or an ancestor) with a
// component that HandlesClick(), and drags to the nearest with one that
// HandlesDrag(). Every component of that object that implements this
// interface gets the calls. Once the pointer moves beyond the slop a drag
// begins (if there is a drag object) and the press no longer clicks.
// A click is delivered on release when the pointer is still over the
// pressed object. The mouse wheel goes to the nearest object, from the
// graphic under the pointer up, with a component that HandlesScroll().
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen, logical px, bottom-left origin, y up
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // screen movement since the previous event
    double time = 0;        // unscaled seconds
    bool dragging = false;
    Vector2 scrollDelta;            // wheel notches (OnScroll), y > 0 away from the player
    GameObject* pressed = nullptr;  // the object the press went to
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual bool HandlesClick() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
};

}  // namespace engine
