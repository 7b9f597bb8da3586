#pragma once
// A rectangle of `size` centred on `offset`, both in the object's local
// units; it turns and scales with the object.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    Vector2 offset{0, 0};

    bool OverlapPoint(Vector2 point) const override;
    // The four world corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;
};

}  // namespace engine
