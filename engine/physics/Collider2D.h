#pragma once
// Base of the 2D colliders: a shape on the object's layer, found by
// Physics2D point queries and by the gesture hit test.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D : public Component {
public:
    Collider2D() : Component(ComponentKind::Collider2D) {}
    // Does a world point (x, y) fall inside the shape as the object is now
    // placed (position, rotation and scale, z ignored)?
    virtual bool OverlapPoint(Vector2 point) const = 0;
};

}  // namespace engine
