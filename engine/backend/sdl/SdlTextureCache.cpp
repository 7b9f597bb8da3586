/*
 * Turns picture files into SDL textures and builds one dot texture in code. A lookup by picture
 * falls through to the lookup by path, so both share one texture per path string. The cache owns
 * the textures, and callers only borrow the pointers.
 */
#include "engine/backend/sdl/SdlTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

// Must run before the renderer is destroyed, since that frees its textures too. byPicture_ only
// repeats pointers held in textures_, so it is not walked.
SdlTextureCache::~SdlTextureCache() {
    for (auto& [file, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    if (dot_) SDL_DestroyTexture(dot_);
}

SDL_Texture* SdlTextureCache::Get(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    SDL_Texture* t = IMG_LoadTexture(renderer_, file.c_str());
    if (!t) {
        Log::Error("render: cannot load picture '" + file + "': " + IMG_GetError());
    } else {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    // A failed load is stored as null too, so later calls neither retry the file nor log again.
    textures_.emplace(file, t);
    return t;
}

SDL_Texture* SdlTextureCache::Get(const std::shared_ptr<const Texture>& picture) {
    if (!picture) return nullptr;
    auto it = byPicture_.find(picture.get());
    // A new picture can reuse a freed one's address; the weak pointer tells them apart.
    if (it != byPicture_.end() && it->second.picture.lock() == picture) return it->second.texture;
    SDL_Texture* t = Get(picture->File().string());
    byPicture_[picture.get()] = {picture, t};
    return t;
}

SDL_Texture* SdlTextureCache::SoftDot() {
    if (dot_) return dot_;
    constexpr int kSize = 64;
    std::vector<Uint32> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Solid core, smooth fall-off to the rim.
            float a = std::clamp((1.f - d) / 0.45f, 0.f, 1.f);
            // Smoothstep: at d = 0.775, a is 0.5 and stays 0.5, giving alpha 128.
            a = a * a * (3 - 2 * a);
            auto alpha = static_cast<Uint32>(std::lround(a * 255));
            // Clear pixels stay white so that linear filtering does not darken the rim.
            pixels[static_cast<size_t>(y * kSize + x)] = (alpha << 24) | 0xffffffu;
        }
    dot_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    if (dot_) {
        SDL_UpdateTexture(dot_, nullptr, pixels.data(), kSize * 4);
        SDL_SetTextureBlendMode(dot_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(dot_, SDL_ScaleModeLinear);
    }
    return dot_;
}

}  // namespace engine
