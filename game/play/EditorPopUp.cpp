/*
 * Adds signed steps to the move count and rewrites the text with each.
 */
#include "game/play/EditorPopUp.h"

#include <string>

#include "engine/ui/Text.h"

void EditorPopUp::ChangeMoves(int NewMoves) {
    if (NewMoves < 0 && Moves == 0) return;
    Moves += NewMoves;
    MovesText->text = std::to_string(Moves);
}

void EditorPopUp::ShowPopUp() { Moves = 0; }
