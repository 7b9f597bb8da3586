/*
 * Turns the piece by 180 degrees and swaps its sides through BoardRules::HalfTurn to match.
 */
#include "game/board/VerticalSquare.h"

#include "game/board/BoardRules.h"
#include "game/board/Square.h"

void VerticalSquare::OnStart() { rotateAngle = 180; }

void VerticalSquare::ChangeSides() { _square->sides = BoardRules::HalfTurn(_square->sides); }
