#pragma once
// GPU textures of the picture files, loaded with SDL2_image on first use and
// kept for the run (pictures are resources, which live as long).
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Texture;

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // Null when the file does not load (reported once).
    SDL_Texture* Get(const std::string& file);
    // The same for a loaded picture, found by the picture itself (no path
    // string made per frame).
    SDL_Texture* Get(const std::shared_ptr<const Texture>& texture);
    size_t Size() const { return textures_.size(); }

    // A soft round dot (white, alpha falling off to the rim) for particles.
    SDL_Texture* SoftDot();

private:
    SDL_Renderer* renderer_;
    struct ByPicture {
        std::weak_ptr<const Texture> picture;  // an entry of a freed picture is stale
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<std::string, SDL_Texture*> textures_;
    std::unordered_map<const Texture*, ByPicture> byPicture_;
    SDL_Texture* dot_ = nullptr;
};

}  // namespace engine
