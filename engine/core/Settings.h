#pragma once
// The game's settings: resources/settings.json, one JSON object whose
// members are the settings by key. An environment variable overrides a
// setting: QUADRELLE_ followed by the key in upper case with an underscore
// before each inner capital ("savePassword" -> QUADRELLE_SAVE_PASSWORD), so a
// secret can be given to a build without changing the file. The variable wins
// over the file; an empty one is ignored with a warning.
//
// Values are never logged (some are secrets).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // The setting's text: the environment's when not empty, else the file's
    // string value, else none. A member that is not a string reads as none
    // (logged).
    static std::optional<std::string> Get(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool Has(std::string_view key) { return Get(key).has_value(); }

    // The environment variable that overrides key.
    static std::string EnvironmentName(std::string_view key);
};

}  // namespace engine
