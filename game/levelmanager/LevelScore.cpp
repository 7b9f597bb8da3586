/*
 * Reads and writes a level's best move count as decimal text in a level variable; Record() goes
 * through Best(), so both apply one validity rule.
 */
#include "game/levelmanager/LevelScore.h"

#include <string>

#include "engine/core/Log.h"
#include "game/levelmanager/DecimalText.h"

namespace Tarn::LevelManager {

std::optional<int> LevelScore::Best(const Levels::Level& level) {
    auto value = level.GetVariable(kVariable);
    if (!value) return std::nullopt;
    auto n = ParseDecimal(*value);
    if (!n || *n < 1) {
        engine::Log::Warning("Level " + level.Name() + " (" + level.ID() + ") has a \"" + kVariable + "\" value '" +
                             *value + "' that is not a count of moves; it counts as none");
        return std::nullopt;
    }
    return n;
}

bool LevelScore::Record(Levels::Level& level, int movesUsed) {
    if (movesUsed < 1) return false;
    // With a best of 12, 12 or 15 moves change nothing and 9 is stored; an invalid stored value
    // reads as none, so the next win replaces it.
    if (auto best = Best(level); best && *best <= movesUsed) return false;
    level.AddVariable(kVariable, std::to_string(movesUsed));
    return true;
}

}  // namespace Tarn::LevelManager
