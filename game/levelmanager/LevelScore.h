#pragma once
// The fewest moves a level was won in, kept in its "BestMoves" variable
// beside "Stars", with its one reader and writer. A level variable travels
// in the progress text as every variable does, so a save from before it
// simply has none, and an older build keeps it as it keeps any variable.
#include <optional>

#include "game/levelmanager/Level.h"

namespace Tarn::LevelManager {

struct LevelScore {
    static constexpr const char* kVariable = "BestMoves";

    // Nothing when the level was never won (or the save is older than the
    // score). The game only writes whole numbers from 1 up; anything else
    // (an edited save) counts as nothing, with a warning.
    static std::optional<int> Best(const Levels::Level& level);
    // Keeps movesUsed (1 or more) as the best when it is fewer than the best
    // so far or there is none yet; true when it was kept.
    static bool Record(Levels::Level& level, int movesUsed);
};

}  // namespace Tarn::LevelManager
