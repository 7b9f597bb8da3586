#pragma once
// The board's rules without any scene objects: which codes face a cell, when
// a piece is linked, when a board is solved, and how a turn moves side codes.
// The scene board, the level tool and the solver all decide through here.
#include <array>
#include <optional>

#include "game/board/Sides.h"

// The side codes of every cell, [line][column]; an empty cell holds none.
using CodeTable = std::array<std::array<std::optional<SideCodes>, 4>, 4>;

struct BoardRules {
    static constexpr int kSize = 4;

    static bool IsOnBoard(int line, int column) { return line >= 0 && line < kSize && column >= 0 && column < kSize; }
    // The side of a neighbour that touches the given side.
    static Sides Opposite(Sides side);
    // The step (line, column) from a cell to its neighbour on that side.
    static std::array<int, 2> Step(Sides side);

    // For each side of the cell, the code the neighbour shows towards it; 0
    // when the neighbour's cell is off the board or empty.
    static SideCodes FacingCodes(const CodeTable& board, int line, int column);

    // Every non-blank side of own meets the same code.
    static bool IsLinked(const SideCodes& own, const SideCodes& facing);
    // The sides of own that are non-blank and meet the same code.
    static std::array<bool, 4> LinkedSides(const SideCodes& own, const SideCodes& facing);

    // The piece at (line, column), with the codes own, passes the link rule.
    static bool SquarePasses(const CodeTable& board, const SideCodes& own, int line, int column);
    // Every piece passes; true for a board without pieces.
    static bool BoardPasses(const CodeTable& board);

    // A quarter turn clockwise: new[i] = old[(i + 3) mod 4].
    static SideCodes QuarterTurn(const SideCodes& codes);
    // A quarter turn back (counter-clockwise): new[i] = old[(i + 1) mod 4].
    static SideCodes QuarterTurnBack(const SideCodes& codes);
    // A half turn: new[i] = old[(i + 2) mod 4].
    static SideCodes HalfTurn(const SideCodes& codes);
};
