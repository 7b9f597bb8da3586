#pragma once
// A piece code at its cell.
#include "game/board/PieceCode.h"

struct PlacedPiece {
    int line = 0;
    int column = 0;
    PieceCode code;
    bool operator==(const PlacedPiece&) const = default;
};
