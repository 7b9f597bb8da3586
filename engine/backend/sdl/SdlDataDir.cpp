/*
 * Gets the user folder from SDL, copies it into a path before freeing SDL's string, and logs a
 * warning when it falls back.
 */
#include "engine/backend/sdl/SdlDataDir.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::filesystem::path SdlDataDir::UserFolder() {
    char* p = SDL_GetPrefPath("", "quadrelle");
    if (!p) {
        Log::Warning(std::string("platform: no user data folder (") + SDL_GetError() + "), using ./data");
        return std::filesystem::current_path() / "data";
    }
    std::filesystem::path dir(p);
    SDL_free(p);
    return dir;
}

}  // namespace engine
