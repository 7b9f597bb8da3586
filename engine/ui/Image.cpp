/*
 * Sizes an image's rectangle to its picture in pixels: a sprite wins over a texture, and with
 * neither the size stays unchanged.
 */
#include "engine/ui/Image.h"

#include "engine/core/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt) return;
    if (sprite) {
        rt->SetSizeDelta({sprite->TextureRect().width, sprite->TextureRect().height});
    } else if (texture) {
        rt->SetSizeDelta({float(texture->Width()), float(texture->Height())});
    }
}

}  // namespace engine
