#pragma once
// A picture on a world object outside any canvas: a sprite (its pixel size
// over its pixels-per-unit, around its pivot), or without one a built-in
// shape of `size` world units. Seen through the main camera, ordered with
// world canvases by sortingOrder, then hierarchy order.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ImageShape.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    SpriteRenderer() : Component(ComponentKind::SpriteRenderer) {}
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    ImageShape shape = ImageShape::Rectangle;
    Vector2 size{1, 1};  // world units, used without a sprite
    float cornerRadius = 0, thickness = 0;
    int sortingOrder = 0;

    // The drawn rectangle in local units (lower-left corner, then size).
    Rect LocalRect() const;
};

}  // namespace engine
