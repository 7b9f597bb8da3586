#pragma once
// The built-in shapes a picture without an image file is drawn as (an
// Image, a SpriteRenderer, a particle).
namespace engine {

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Ring, Triangle, Diamond };

}  // namespace engine
