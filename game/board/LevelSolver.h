#pragma once
// Finds the fewest interactions that solve a board, and one sequence that
// does: a breadth-first search over board positions (where each piece lies
// and how far it has turned) with the moves of BoardMoves, keeping every
// position it has seen so it never searches one twice.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/board/BoardMoves.h"
#include "game/board/PlacedPiece.h"

class LevelSolver {
public:
    // A search that has seen this many positions gives up.
    static constexpr std::size_t kMaxStates = std::size_t{1} << 23;

    // Thrown when the search gives up before it has an answer.
    class TooLarge : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Thrown when the caller calls the search off (Limits::cancel).
    class Cancelled : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Limits {
        std::size_t maxStates = kMaxStates;
        // Zero: no time bound.
        std::chrono::steady_clock::duration maxTime{};
        // Only sequences of at most this many interactions count (the moves
        // a player has left); negative: any length.
        int maxMoves = -1;
        // Looked at now and then while searching; once it reads true the
        // search throws Cancelled.
        const std::atomic<bool>* cancel = nullptr;
    };

    struct Solution {
        // The fewest interactions; 0 when the board is solved as laid out.
        int moves = 0;
        // One shortest sequence, in playing order.
        std::vector<Move> sequence;
        // Positions the search has seen.
        std::size_t states = 0;
    };

    // True when every piece is of a kind the solver models.
    static bool CanSolve(const std::vector<PlacedPiece>& pieces);

    // The fewest interactions that leave the board passing the link rule,
    // or none when no sequence does. Throws std::invalid_argument when
    // CanSolve is false and TooLarge when more than maxStates positions
    // would have to be searched, or the search has taken longer than
    // maxTime (zero: no time bound).
    static std::optional<Solution> Solve(const std::vector<PlacedPiece>& pieces, std::size_t maxStates = kMaxStates,
                                         std::chrono::steady_clock::duration maxTime = {});
    // The same within limits: none as well when every sequence that solves
    // the board is longer than limits.maxMoves.
    static std::optional<Solution> Solve(const std::vector<PlacedPiece>& pieces, const Limits& limits);

    // The moves the search takes from a position and where each leads
    // (pieces row by row): the search's own view of the moves, for holding it
    // to BoardMoves.
    static std::vector<std::pair<Move, std::vector<PlacedPiece>>> Successors(const std::vector<PlacedPiece>& pieces);

    // The pieces after playing the moves in order.
    static std::vector<PlacedPiece> Play(const std::vector<PlacedPiece>& pieces, const std::vector<Move>& moves);
};
