#pragma once
// The best star count a level holds in its "Stars" variable, read by one
// rule for every screen that shows or counts it.
#include <optional>

#include "game/levelmanager/Level.h"

namespace Tarn::LevelManager {

struct LevelStars {
    static constexpr const char* kVariable = "Stars";

    // Nothing when the level holds no "Stars"; otherwise 0 to 3. The game only
    // writes "1" to "3": a whole number beyond that (an edited save) is held to
    // the nearest end, anything else counts as 0; both with a warning.
    static std::optional<int> Stored(const Levels::Level& level);
};

}  // namespace Tarn::LevelManager
