/*
 * Gives the local rectangle whose origin is the sprite's pivot, or the middle of a plain shape.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

Rect SpriteRenderer::LocalRect() const {
    if (sprite) {
        Vector2 s = sprite->Size();
        Vector2 p = sprite->Pivot();
        return {-p.x * s.x, -p.y * s.y, s.x, s.y};
    }
    return {-size.x / 2, -size.y / 2, size.x, size.y};
}

}  // namespace engine
