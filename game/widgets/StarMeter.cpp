/*
 * Works out the star count every frame but repaints only when it differs from the one last
 * painted, kept in shown_.
 */
#include "game/widgets/StarMeter.h"

#include "engine/ui/Text.h"
#include "game/board/Grid.h"
#include "game/play/GameLevelManager.h"
#include "game/play/MovesGUI.h"

void StarMeter::OnUpdate() {
    if (!counter) return;
    int n = level ? level->StarsNow(counter->CurrentMoves()) : GameLevelManager::StarsFor(counter->CurrentMoves());
    if (level && level->IsFinished()) {
        // The winning move lowers the counter, not the score.
        const bool won = level->GameGrid && level->GameGrid->CheckGrid();
        // A finished level is scored by its own move count, not the counter's, and a loss gives 0.
        n = won ? level->StarsNow(level->CurrentMoves()) : 0;
    }
    if (n == shown_) return;
    shown_ = n;
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) {
            // A count of 2 lights the stars at index 0 and 1.
            const bool earned = static_cast<int>(i) < n;
            stars[i]->color = earned ? lit : unlit;
            stars[i]->text = earned ? kLitStar : kUnlitStar;
        }
}

void StarMeter::SetColors(engine::Color litColor, engine::Color unlitColor) {
    lit = litColor;
    unlit = unlitColor;
    // Forgets the painted count, so the next update applies the new colours even when the number
    // of stars is unchanged.
    shown_ = -1;
}
