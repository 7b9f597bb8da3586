/*
 * Each frame, turns the counter's moves into a star count and recolours the stars only when that
 * count changes.
 */
#include "game/scenes/StarMeter.h"

#include "engine/ui/Text.h"
#include "game/play/GameLevelManager.h"
#include "game/play/MovesGUI.h"

void StarMeter::OnUpdate() {
    if (!counter) return;
    const int n = GameLevelManager::StarsFor(counter->CurrentMoves());
    if (n == _shown) return;
    _shown = n;
    // With n = 2, stars 0 and 1 are lit.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->color = static_cast<int>(i) < n ? lit : unlit;
}
