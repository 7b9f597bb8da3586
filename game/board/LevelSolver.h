#pragma once
// Finds the fewest taps that solve a board of tap-turned pieces: kind 0 never
// moves, kind 1 turns a quarter clockwise per tap, kind 2 a half. Taps on
// different pieces do not interact, so a state is how many times each piece
// has been turned; a breadth-first search over those states finds the
// fewest taps.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

#include "game/board/PlacedPiece.h"

class LevelSolver {
public:
    // Boards with more turn states than this are not searched.
    static constexpr std::size_t kMaxStates = std::size_t{1} << 22;

    struct Solution {
        int taps = 0;
        // Taps per piece, in the order of the pieces given.
        std::vector<int> tapsPerPiece;
    };

    // How many different turns a piece of the kind has: 1, 2 or 4; 0 for a
    // kind the solver does not model.
    static int TurnStates(int kind);

    // True when every piece is of a kind the solver models and the board is small enough.
    static bool CanSolve(const std::vector<PlacedPiece>& pieces);

    // The fewest taps that leave the board passing the link rule (0 when it
    // already passes), or none when no taps do. Throws std::invalid_argument
    // when CanSolve is false.
    static std::optional<Solution> Solve(const std::vector<PlacedPiece>& pieces);

    // The pieces after the given taps per piece.
    static std::vector<PlacedPiece> AfterTaps(const std::vector<PlacedPiece>& pieces, const std::vector<int>& taps);
};
