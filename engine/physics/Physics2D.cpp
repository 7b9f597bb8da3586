#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    // Hierarchy order: the later one is drawn on top.
    for (auto* c : GameObject::FindObjectsOfType<Collider2D>()) {
        if (!c->enabled()) continue;
        int layer = c->gameObject().Layer();
        if (layer < 0 || layer > 31 || !(layerMask & LayerBit(layer))) continue;
        if (c->OverlapPoint(point)) out.push_back(c);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
