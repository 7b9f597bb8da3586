/*
 * Copies SDL's preferred locales into plain entries and reduces the first one to a language code.
 */
#include "engine/backend/sdl/SystemLocale.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

std::string SystemLocale::ToGameLanguage(const std::vector<Entry>& preferred) {
    if (preferred.empty()) return "en-US";
    std::string lang = preferred.front().language;
    std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
    // Matches only at the start, on the lowercased copy: "PT" gives "pt-BR".
    if (lang.rfind("pt", 0) == 0) return "pt-BR";
    return "en-US";
}

std::vector<SystemLocale::Entry> SystemLocale::Query() {
    std::vector<Entry> out;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return out;
    // A null language ends the list; a null country cannot initialise a std::string.
    for (SDL_Locale* l = list; l->language; ++l) out.push_back({l->language, l->country ? l->country : ""});
    SDL_free(list);
    return out;
}

}  // namespace engine
