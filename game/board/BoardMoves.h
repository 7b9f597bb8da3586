#pragma once
// The moves of the pieces without any scene objects: for a board position,
// every interaction the player can make and where it leaves the pieces.
// The solver searches with it; tests drive the real pieces through each
// move it lists and compare the boards.
//
// Cells are numbered line * 4 + column; a cell set is a 16-bit mask with
// bit n for cell n.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/board/PieceKinds.h"
#include "game/board/PlacedPiece.h"
#include "game/board/Sides.h"

using CellSet = std::uint16_t;

// One interaction: the piece on (line, column) is tapped, dragged to
// (toLine, toColumn) or flicked in direction and stops there; or, costing a
// move as well, a lit bomb blows up, or the player waits until a timed
// piece's countdown runs out and it turns back.
struct Move {
    enum class Action : std::uint8_t { Tap, Drag, Flick, Explode, Wait };
    Action action = Action::Tap;
    int line = 0;
    int column = 0;
    int toLine = 0;
    int toColumn = 0;
    Sides direction = Sides::RIGHT;  // a flick's direction

    // "tap (1, 2)", "drag (0, 0) to (2, 2)", "flick (2, 0) right to (2, 2)",
    // "the bomb on (1, 2) blows up", "wait until (1, 2) turns back".
    std::string Describe() const;
    bool operator==(const Move&) const = default;
};

struct BoardMoves {
    static constexpr int kCells = 16;
    static constexpr int CellOf(int line, int column) { return line * 4 + column; }
    static constexpr CellSet Bit(int cell) { return static_cast<CellSet>(1u << cell); }

    // The cells a piece of that motion on cell can be dropped on in one
    // interaction (never its own), given the occupied cells (its own
    // included). Empty for the motions that do not change cells and for
    // Flick, which has one stop per direction (FlickStop).
    static CellSet Targets(Motion motion, CellSet occupied, int cell);

    // Where a flicked piece on cell stops when flicked in direction: the last
    // empty cell before a piece or the board's edge; none when the first
    // cell that way is already blocked.
    static std::optional<int> FlickStop(CellSet occupied, int cell, Sides direction);

    // The edge piece's ring, clockwise from the top-left corner.
    static constexpr int kRing[12] = {0, 1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4};

    // Every interaction possible on the board, piece by piece in the order
    // given. A turn is listed for the turning pieces; a move that changes
    // nothing is not listed. Kinds without a motion have no moves.
    //
    // While a bomb's fuse is out, its blast is the only move; while a timed
    // piece counts down, the only moves are tapping it again and waiting for
    // its turn back: what a player does at any pace, never racing the clock.
    static std::vector<Move> Moves(const std::vector<PlacedPiece>& pieces);
    // The pieces after the move (the moved piece keeps its place in the list;
    // a bomb that blows up leaves it).
    static std::vector<PlacedPiece> Apply(const std::vector<PlacedPiece>& pieces, const Move& move);
};
