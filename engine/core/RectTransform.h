#pragma once
// The transform of a UI object: a rectangle of a size around a pivot. Its
// local position is in the parent's space (logical pixels on an overlay
// canvas, world units on a world canvas).
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    Vector2 SizeDelta() const { return size_; }
    void SetSizeDelta(Vector2 s) { size_ = s; }
    // Pivot in [0, 1] of the rectangle; (0.5, 0.5) is the centre.
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 p) { pivot_ = p; }
    // The rectangle in local space: x, y of the lower-left corner, then size.
    Rect LocalRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
    // Does a world point (z ignored) fall inside the rectangle? Never when it
    // or a parent is scaled to nothing on x or y.
    bool ContainsWorldPoint(Vector3 world) const;
    // The four world corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;

private:
    Vector2 size_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
