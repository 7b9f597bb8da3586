/*
 * Turns a level's stored star text into a count: fetch the variable, parse it as a decimal, then
 * clamp it. The where text is built up front because both warnings begin with it.
 */
#include "game/levelmanager/LevelStars.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/levelmanager/DecimalText.h"

namespace Tarn::LevelManager {

std::optional<int> LevelStars::Stored(const Levels::Level& level) {
    auto value = level.GetVariable(kVariable);
    // A missing value differs from 0: LevelButtonStarts leaves its marks untouched for the first
    // and switches them all off for the second.
    if (!value) return std::nullopt;
    const std::string where = "Level " + level.Name() + " (" + level.ID() + ") has a \"Stars\" value ";
    auto n = ParseDecimal(*value);
    if (!n) {
        engine::Log::Warning(where + "that is not a whole number: '" + *value + "'; it counts as no stars");
        return 0;
    }
    // A stored "7" becomes 3 and is logged, because the clamped number differs from the parsed
    // one; "2" passes through silently.
    const int held = std::clamp(*n, 0, 3);
    if (held != *n)
        engine::Log::Warning(where + "beyond 0 to 3: '" + *value + "'; it counts as " + std::to_string(held));
    return held;
}

}  // namespace Tarn::LevelManager
