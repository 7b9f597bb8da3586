#pragma once
// Point queries over the active, enabled 2D colliders of the loaded scenes.
// A layer mask has bit n set for layer n (LayerBit(8) is the "Cells" layer).
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int kAllLayers = ~0;
    static constexpr int LayerBit(int layer) { return 1 << layer; }

    // The collider on those layers that contains the point, or null. When
    // several do, the one drawn on top (engine::DrawKey: overlay, sorting
    // order, then hierarchy order), so a touch lands on what the player sees.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    // All of them, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
};

}  // namespace engine
