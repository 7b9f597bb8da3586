/*
 * Fills the two score lines from the level's controller each time the object is enabled, and hides
 * a line that has nothing to say.
 */
#include "game/widgets/ResultScore.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/LocalizedText.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelScore.h"
#include "game/play/GameLevelManager.h"

using namespace Tarn::LevelManager;

void ResultScore::OnEnable() { Refresh(); }

void ResultScore::Refresh() {
    const GameLevelManager* controller = level.Get();
    if (!controller) return;
    const int used = controller->WinMoves();
    if (auto* line = moves.Get()) {
        // A move count of 0 means there is no win to report. A win in 1 move with a par of 3 uses
        // the one-move key with "1" and "3".
        line->gameObject().SetActive(used > 0);
        if (used > 0)
            line->Show(used == 1 ? kMovesOneKey : kMovesKey,
                       {std::to_string(used), std::to_string(controller->CurrentGameLevel().Moves)});
    }
    if (auto* line = best.Get()) {
        // A daily keeps its stars per date, not a best of moves; the
        // catalogue's current level is not the one played.
        LevelPtr current = LevelManager::Exists() && !controller->Daily() ? LevelManager::CurrentLevel() : nullptr;
        // Stays empty for a daily, without a level manager or without a current level, and the
        // line is then hidden.
        const auto kept = current ? LevelScore::Best(*current) : std::nullopt;
        line->gameObject().SetActive(kept.has_value());
        if (kept) line->Show(used > 0 && controller->NewBest() ? kNewBestKey : kBestKey, {std::to_string(*kept)});
    }
}
