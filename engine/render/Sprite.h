#pragma once
// A rectangle of a texture with a pivot and a scale. Loading a ".png" as a
// Sprite gives the whole texture, pivot at the centre, 100 pixels per unit.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.f;

    // rect: in texture pixels, origin at the texture's bottom-left, y up.
    // pivot: in [0, 1] of the rect.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kDefaultPixelsPerUnit);
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture);

    const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
    Rect TextureRect() const { return rect_; }
    Vector2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return ppu_; }
    // Size in world units (rect size / pixels per unit).
    Vector2 Size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
    std::string Name() const { return texture_ ? texture_->Path() : std::string{}; }

    static std::vector<std::string> Extensions() { return {".png"}; }
    static std::shared_ptr<Sprite> LoadFromFile(const std::filesystem::path& file, const std::string& path);

private:
    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float ppu_ = kDefaultPixelsPerUnit;
};

}  // namespace engine
