#pragma once
// What the hint shows of a move: the piece to glow, and the finger's way
// over the cells (a tap stays on the piece; a drag goes to its cell, round
// the ring's corners for an edge piece; a flick strokes once towards where
// the piece stops). A lit bomb's blast and a timed piece's turn back come by
// themselves: the piece only glows.
#include <vector>

#include "game/board/BoardMoves.h"
#include "game/board/PlacedPiece.h"

struct HintGesture {
    enum class Kind { Tap, Drag, Flick, Wait };
    Kind kind = Kind::Tap;
    // The cell of the piece, line * 4 + column.
    int piece = 0;
    // Cells the finger goes through in order, the piece's first: the
    // corners of a way round the ring, then the drop; a flick's stop.
    std::vector<int> way;
    Sides direction = Sides::RIGHT;

    // The gesture of move on the position before it.
    static HintGesture For(const std::vector<PlacedPiece>& pieces, const Move& move);
    // The ring cells an edge piece passes from `from` to `to` on its free
    // way (its own cell counts as free), both included; empty when neither
    // way round is free.
    static std::vector<int> RingWay(CellSet occupied, int from, int to);
    bool operator==(const HintGesture&) const = default;
};
