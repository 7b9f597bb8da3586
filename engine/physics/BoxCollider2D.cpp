#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider2D::GetWorldCorners(Vector3 out[4]) const {
    float hx = size.x / 2, hy = size.y / 2;
    const Transform& t = transform();
    out[0] = t.TransformPoint({offset.x - hx, offset.y - hy, 0});
    out[1] = t.TransformPoint({offset.x - hx, offset.y + hy, 0});
    out[2] = t.TransformPoint({offset.x + hx, offset.y + hy, 0});
    out[3] = t.TransformPoint({offset.x + hx, offset.y - hy, 0});
}

bool BoxCollider2D::OverlapPoint(Vector2 p) const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Inside a convex quad: the point is on the same side of all four edges
    // (either winding, so a flipped object still works).
    bool anyPos = false, anyNeg = false;
    float area = 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = c[i].xy(), b = c[(i + 1) % 4].xy();
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        area += a.x * b.y - b.x * a.y;
        if (cross > 1e-6f) anyPos = true;
        if (cross < -1e-6f) anyNeg = true;
    }
    if (std::abs(area) < 1e-9f) return false;
    return !(anyPos && anyNeg);
}

}  // namespace engine
