#pragma once
// What Input offers a pointer before the world's objects (the UI's event
// system implements it): once it takes a pointer, that pointer's moves and
// release go to it. Input knows the UI only through this.
#include "engine/core/Math.h"

namespace engine {

class PointerRouter {
public:
    virtual ~PointerRouter() = default;
    // True when it takes the pointer.
    virtual bool PointerDown(int id, Vector2 screen, double time) = 0;
    virtual void PointerMove(int id, Vector2 screen, double time) = 0;
    virtual void PointerUp(int id, Vector2 screen, double time) = 0;
    virtual void PointerCancel(int id) = 0;
    // The mouse wheel turned with the pointer at screen; true when taken.
    virtual bool Wheel(Vector2 screen, Vector2 notches) {
        (void)screen;
        (void)notches;
        return false;
    }
};

}  // namespace engine
