/*
 * Answers point queries by going through the current world's objects in the drawing walk, testing
 * the enabled colliders on the wanted layers and ordering the hits by draw key; the single query
 * takes the front of that list.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/DrawOrder.h"

namespace engine {

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<std::pair<DrawKey, Collider2D*>> hits;
    World* world = World::CurrentOrNull();
    if (!world) return {};
    struct None {};
    DrawOrder::Walk(*world, None{}, [&](GameObject& g, const DrawPlace& place, None&) {
        int layer = g.Layer();
        // A layer outside 0..31 has no bit in the mask, and shifting by it would be undefined, so
        // the range is tested before LayerBit.
        if (layer < 0 || layer > 31 || !(layerMask & LayerBit(layer))) return true;
        const auto& comps = g.Components();
        for (size_t i = 1; i < comps.size(); ++i) {
            if (comps[i]->Kind() != ComponentKind::Collider2D) continue;
            auto* c = static_cast<Collider2D*>(comps[i].get());
            if (c->enabled() && !c->IsDying() && c->OverlapPoint(point)) hits.emplace_back(place.key, c);
        }
        return true;
    });
    return DrawOrder::TopmostFirst(hits);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
