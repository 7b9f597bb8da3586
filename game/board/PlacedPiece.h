#pragma once
// A piece code at its cell, and the state the rules keep of it.
#include "game/board/PieceCode.h"

struct PlacedPiece {
    int line = 0;
    int column = 0;
    PieceCode code;
    // What the rules keep of a piece besides its cell and codes: a bomb's
    // taps so far (its fuse is out at PieceKinds::kBombFuse), and whether a
    // timed piece's countdown runs.
    int taps = 0;
    bool counting = false;
    bool operator==(const PlacedPiece&) const = default;
};
