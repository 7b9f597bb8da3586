#pragma once
// The device's language as the code the game uses: a Portuguese device is
// "pt-BR", every other one "en-US".
#include <string>
#include <vector>

namespace engine {

class SystemLocale {
public:
    struct Entry {
        std::string language;  // "pt", "en", ...
        std::string country;   // "BR", "US", "" ...
    };
    // The first preference decides; none at all gives "en-US".
    static std::string ToGameLanguage(const std::vector<Entry>& preferred);
    // The preferences SDL reports (SDL must be initialised).
    static std::vector<Entry> Query();
};

}  // namespace engine
