#pragma once
// The board as it is now, read as the solver's position: each piece's
// cell, its side codes, a bomb's taps towards its fuse and whether a timed
// piece's countdown runs. And whether the board is at rest: no piece
// turning, dragged or sliding, and no lit bomb waiting for its blast.
#include <string>
#include <vector>

#include "game/board/PlacedPiece.h"

class Grid;
class Square;

struct LiveBoard {
    struct Calm {
        // A piece turns, is dragged or slides, or a lit bomb is about to blow:
        // the board is between positions.
        bool moving = false;
        // A timed piece's countdown runs (or it is turning back).
        bool counting = false;
        bool Still() const { return !moving && !counting; }
    };

    // The kind of a piece body, read from its template's name; -1 when it
    // is not a piece body of a known kind.
    static int KindOf(const Square& square);

    // The pieces row by row. Pieces whose body is not of a known kind are
    // left out and named in unknown.
    static std::vector<PlacedPiece> Read(const Grid& grid, std::vector<std::string>* unknown = nullptr);
    // The same into out (emptied first), so a reader every frame keeps its
    // storage.
    static void Read(const Grid& grid, std::vector<PlacedPiece>& out, std::vector<std::string>* unknown = nullptr);

    static Calm Calmness(const Grid& grid);
};
