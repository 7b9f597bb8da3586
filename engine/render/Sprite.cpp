/*
 * Makes sprites that share their texture; the shorter ways of making one all end in the
 * four-argument Create.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Resources.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Size divides by this, so zero or a negative value becomes 100.
    s->ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture) {
    // Measured before the move below empties the pointer; a null texture gives an empty rectangle.
    Rect r{0, 0, texture ? float(texture->Width()) : 0.f, texture ? float(texture->Height()) : 0.f};
    return Create(std::move(texture), r);
}

std::shared_ptr<Sprite> Sprite::LoadFromFile(const std::filesystem::path&, const std::string& path) {
    auto tex = Resources::Load<Texture>(path);  // shared with Texture loads of the same path
    if (!tex) return nullptr;
    return Create(tex);
}

}  // namespace engine
