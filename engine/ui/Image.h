#pragma once
// A picture on a UI rectangle: a sprite, a whole texture, or (with neither)
// a built-in shape filled with the colour, so screens look clean without
// image files. The picture is stretched over the rectangle unless
// preserveAspect is set.
#include <memory>

#include "engine/render/ImageShape.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    Image() : Graphic(ComponentKind::Image) {}
    std::shared_ptr<const Sprite> sprite;
    std::shared_ptr<const Texture> texture;  // used when there is no sprite
    ImageShape shape = ImageShape::Rectangle;
    // RoundedRectangle: corner radius; Ring: line thickness (in the
    // rectangle's local units).
    float cornerRadius = 0;
    float thickness = 0;
    bool preserveAspect = false;

    // The rectangle's size set to the sprite's pixel size.
    void SetNativeSize();
};

}  // namespace engine
