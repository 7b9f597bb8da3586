/*
 * Checks a search for the fewest moves that link every piece on a board. Solve has three outcomes,
 * which the tests keep apart: a solution with its moves, an empty result when none exists within
 * the allowed moves, and an exception when a limit or a cancel flag stops the search first. Each
 * solution from the main table is replayed from the same starting pieces and judged by the board
 * rules. Other tests compare the search's single moves with BoardMoves and use tight state limits
 * to count the positions it visits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"
#include "game/board/LevelSolver.h"

namespace {

// Sides run right, down, left, up. In the cases below kind 0 is fixed, 1 turns by quarters, 2 by
// halves, 3 goes to any free cell, 4 moves diagonally, 5 along the edge, 6 is flicked, 7 steps one
// cell, 8 is a bomb and 9 is timed. Taps and counting keep their defaults.
PlacedPiece P(int line, int column, int kind, SideCodes sides) { return {line, column, {kind, sides}}; }

// Replays the moves and asks the board rules about the resulting codes, so a sequence is not taken
// as a solution just because the search returned it.
bool Solves(const std::vector<PlacedPiece>& pieces, const std::vector<Move>& moves) {
    return BoardRules::BoardPasses(BoardLayout::Codes(LevelSolver::Play(pieces, moves)));
}

TEST(LevelSolverTest, FindsTheFewestMoves) {
    struct Case {
        const char* name;
        std::vector<PlacedPiece> pieces;
        // Empty means that the search proved there is no solution, not that it gave up.
        std::optional<int> moves;
    };
    // A turn carries each code on from right to down, left, up and back to right. A code on the
    // bottom reaches the left side in one turn, and one on top needs three. A bomb's blast counts
    // as a move: three taps, the blast and the flick make five.
    const Case cases[] = {
        {"already solved", {P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 1, {0, 0, 1, 0})}, 0},
        {"no pieces", {}, 0},
        {"one quarter turn", {P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 1, {0, 1, 0, 0})}, 1},
        {"three quarter turns (there is no turning back)", {P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 1, {0, 0, 0, 1})}, 3},
        {"a half-turn piece cannot reach a quarter",
         {P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 2, {0, 1, 0, 0})},
         std::nullopt},
        {"fixed pieces that do not match", {P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 0, {0, 0, 2, 0})}, std::nullopt},
        {"a free piece dropped anywhere", {P(2, 2, 0, {0, 0, 1, 0}), P(0, 3, 3, {1, 0, 0, 0})}, 1},
        {"a diagonal piece two cells along its diagonal", {P(3, 3, 0, {0, 0, 0, 5}), P(0, 1, 4, {0, 5, 0, 0})}, 1},
        {"a diagonal piece round a piece in its way",
         {P(0, 3, 0, {0, 1, 0, 0}), P(2, 2, 0, {0, 0, 0, 0}), P(3, 1, 4, {0, 0, 0, 1})},
         3},
        {"a diagonal piece keeps to its colour of cells",
         {P(0, 3, 0, {0, 1, 0, 0}), P(3, 0, 4, {0, 0, 0, 1})},
         std::nullopt},
        {"an edge piece round a corner in one drag", {P(1, 2, 0, {1, 0, 0, 0}), P(0, 0, 5, {0, 0, 1, 0})}, 1},
        {"an edge piece off the ring cannot move", {P(0, 0, 0, {0, 1, 0, 0}), P(1, 1, 5, {0, 0, 0, 1})}, std::nullopt},
        {"a flicked piece left to the corner, then down onto the piece",
         {P(3, 0, 0, {0, 0, 0, 7}), P(0, 3, 6, {0, 7, 0, 0})},
         2},
        {"a stepped piece one cell at a time", {P(0, 0, 0, {1, 0, 0, 0}), P(0, 3, 7, {0, 0, 1, 0})}, 2},
        {"two pieces to turn", {P(1, 1, 1, {0, 1, 0, 0}), P(1, 2, 1, {0, 1, 0, 0})}, 1 + 3},
        {"a bomb linked by its first turn", {P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 8, {0, 1, 0, 0})}, 1},
        {"a bomb whose lit turn solves the board", {P(1, 1, 0, {5, 0, 0, 0}), P(1, 2, 8, {0, 0, 0, 5})}, 3},
        {"a bomb in the way: three taps and the blast, then the flick",
         {P(1, 0, 6, {2, 0, 0, 0}), P(1, 1, 8, {0, 0, 0, 0}), P(1, 3, 0, {0, 0, 2, 0})},
         5},
        {"a timed piece two quick taps link", {P(1, 1, 0, {3, 0, 0, 0}), P(1, 2, 9, {3, 0, 0, 0})}, 2},
        {"a timed piece turned once its neighbour is in place",
         {P(0, 1, 0, {0, 5, 0, 0}), P(1, 1, 9, {0, 0, 5, 4}), P(3, 3, 3, {0, 0, 4, 0})},
         2},
        {"a timed piece nothing links", {P(1, 1, 0, {5, 0, 0, 0}), P(1, 2, 9, {3, 0, 0, 0})}, std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = LevelSolver::Solve(c.pieces);
        // Has to stop the test on a mismatch, since the lines below read both optionals. Where
        // both are empty there is nothing more to compare.
        ASSERT_EQ(s.has_value(), c.moves.has_value());
        if (!s) continue;
        EXPECT_EQ(s->moves, *c.moves);
        EXPECT_EQ(s->sequence.size(), static_cast<size_t>(s->moves));
        EXPECT_TRUE(Solves(c.pieces, s->sequence)) << "the sequence it gives solves the board";
    }
}

TEST(LevelSolverTest, AMixedHandMadeLevelHasAKnownOptimum) {
    // The free piece must go beside the fixed one (1 move), the flicked piece
    // down to it (1), and the quarter turn twice round (2): 4.
    std::vector<PlacedPiece> pieces{P(0, 0, 3, {0, 3, 1, 0}), P(0, 1, 6, {0, 2, 0, 0}), P(2, 1, 0, {1, 0, 0, 2}),
                                    P(3, 2, 1, {0, 3, 0, 0})};
    auto s = LevelSolver::Solve(pieces);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->moves, 4);
    EXPECT_TRUE(Solves(pieces, s->sequence));
    // A path of four moves passes through five positions, counting the start.
    EXPECT_GT(s->states, 4u);
}

TEST(LevelSolverTest, RefusesKindsItDoesNotModelAndGivesUpOnAHugeSearch) {
    std::vector<PlacedPiece> unknown{P(0, 0, 42, {0, 0, 0, 0})};
    // CanSolve gives the answer beforehand. Solve throws for such a kind, because an empty result
    // would claim that the board has no solution.
    EXPECT_FALSE(LevelSolver::CanSolve(unknown));
    EXPECT_THROW(LevelSolver::Solve(unknown), std::invalid_argument);

    // Three free pieces that can never link: every placement is searched.
    std::vector<PlacedPiece> hopeless{P(0, 0, 3, {1, 0, 0, 0}), P(0, 1, 3, {2, 0, 0, 0}), P(0, 2, 3, {3, 0, 0, 0})};
    // All three codes are on right sides and no piece has one on its left, so nothing can match.
    // The same board gives an exception under a bound of 100 states and an empty result without
    // it.
    EXPECT_THROW(LevelSolver::Solve(hopeless, 100), LevelSolver::TooLarge);
    EXPECT_FALSE(LevelSolver::Solve(hopeless)) << "with room enough it proves there is no way";

    // Twelve free pieces that never link: far more positions than a moment
    // can search, so a time bound gives up long before the states do.
    std::vector<PlacedPiece> endless;
    // Fills the first three lines. Top codes run from 5 to 7 and bottom codes from 1 to 4, so no
    // top side ever finds its match.
    for (int i = 0; i < 12; ++i)
        endless.push_back(P(i / 4, i % 4, 3, {i % 4 + 1, (i + 1) % 4 + 1, (i / 4) + 1, (i % 3) + 5}));
    try {
        (void)LevelSolver::Solve(endless, std::size_t{1} << 30, std::chrono::milliseconds(1));
        ADD_FAILURE() << "a millisecond was enough";
    } catch (const LevelSolver::TooLarge& e) {
        // The state bound is set to 2^30 to keep it out of the way, and the text confirms that it
        // was the time bound that ended the search.
        EXPECT_NE(std::string(e.what()).find("gave up after 1 ms"), std::string::npos) << e.what();
    }
}

// The search's own moves agree with BoardMoves, also from positions with a
// lit bomb, a bomb part-way through its fuse and a counting timed piece.
TEST(LevelSolverTest, TheSearchMovesAsBoardMovesSays) {
    // Taps is how far the bomb's fuse has gone: 1 is just lit, and after 3 the blast comes next.
    auto Lit = [](PlacedPiece p, int taps) {
        p.taps = taps;
        return p;
    };
    auto Counting = [](PlacedPiece p) {
        p.counting = true;
        return p;
    };
    // The first position holds kinds 1 to 7 together. The others cover an unlit bomb beside a lit
    // one, a bomb after its third tap, and a timed piece before and during its count.
    const std::vector<std::vector<PlacedPiece>> positions{
        {P(0, 0, 3, {1, 0, 0, 0}), P(1, 1, 4, {0, 0, 0, 2}), P(0, 3, 5, {0, 1, 0, 0}), P(2, 2, 6, {0, 0, 3, 0}),
         P(3, 0, 7, {4, 0, 0, 0}), P(3, 3, 2, {1, 2, 0, 0}), P(1, 3, 1, {1, 1, 1, 1})},
        {P(1, 1, 8, {1, 0, 0, 0}), Lit(P(2, 2, 8, {0, 2, 0, 0}), 1), P(0, 0, 9, {0, 3, 0, 0}),
         P(0, 1, 0, {0, 0, 3, 0})},
        {Lit(P(1, 1, 8, {1, 1, 1, 1}), 3), P(1, 2, 3, {0, 0, 0, 0})},
        {Counting(P(1, 1, 9, {0, 3, 0, 0})), P(1, 2, 3, {0, 0, 0, 0}), P(2, 1, 0, {0, 0, 0, 3})},
    };
    // The order of the list is no part of a position, so both sides are put in cell order before
    // they are compared. No two pieces share a cell, which makes that order unique.
    auto Sorted = [](std::vector<PlacedPiece> v) {
        std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.line * 4 + a.column < b.line * 4 + b.column; });
        return v;
    };
    for (auto& position : positions) {
        std::vector<std::pair<std::string, std::vector<PlacedPiece>>> expected, searched;
        for (auto& m : BoardMoves::Moves(position))
            expected.emplace_back(m.Describe(), Sorted(BoardMoves::Apply(position, m)));
        for (auto& [m, next] : LevelSolver::Successors(position)) searched.emplace_back(m.Describe(), Sorted(next));
        // Moves are paired by their description alone, so within one position a description has to
        // name a single move.
        std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::sort(searched.begin(), searched.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::string listed, seen;
        for (auto& e : expected) listed += e.first + "; ";
        for (auto& e : searched) seen += e.first + "; ";
        // Comparing the joined lists first shows every move of both sides on a failure, and it
        // stops the test before the loop could index past the shorter list.
        ASSERT_EQ(seen, listed);
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(searched[i].first, expected[i].first);
            EXPECT_EQ(searched[i].second, expected[i].second) << expected[i].first;
        }
    }
}

TEST(LevelSolverTest, PiecesThatLookAlikeAreOnePosition) {
    // Two identical free pieces beside a piece that can never link: the
    // search sees every placement of the pair on the 15 other cells, 105,
    // and not 210 as if swapping them made a new position.
    std::vector<PlacedPiece> twins{P(0, 0, 3, {0, 0, 0, 0}), P(0, 1, 3, {0, 0, 0, 0}), P(3, 3, 0, {0, 9, 0, 0})};
    // The bound is inclusive and counts the starting position: 105 states fit exactly, and 104 are
    // one too few. The piece at (3,3) has a code facing off the board, so an empty result is
    // certain.
    EXPECT_FALSE(LevelSolver::Solve(twins, 105));
    EXPECT_THROW(LevelSolver::Solve(twins, 104), LevelSolver::TooLarge);
    // A turn that shows the same codes is no move and no new position.
    std::vector<PlacedPiece> even{P(0, 0, 1, {1, 1, 1, 1}), P(3, 3, 0, {0, 9, 0, 0})};
    EXPECT_FALSE(LevelSolver::Solve(even, 1));
    std::vector<PlacedPiece> halfSame{P(0, 0, 1, {1, 2, 1, 2}), P(3, 3, 0, {0, 9, 0, 0})};
    // A quarter turn makes {2, 1, 2, 1} and the next one {1, 2, 1, 2} again, so two positions are
    // all there are.
    EXPECT_FALSE(LevelSolver::Solve(halfSame, 2)) << "two turns show what none did";
}

TEST(LevelSolverTest, ABoundOnTheMovesCountsOnlyTheSolutionsWithinIt) {
    // Three quarter turns solve it, and nothing shorter does.
    const std::vector<PlacedPiece> three{P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 1, {0, 0, 0, 1})};
    struct Case {
        int maxMoves;
        bool solved;
    };
    // -1 sets no bound. The bound itself is still allowed, so 3 finds the three turns and 2 does
    // not, and a looser bound of 5 must not lengthen the answer.
    for (const Case& c : {Case{-1, true}, Case{5, true}, Case{3, true}, Case{2, false}, Case{0, false}}) {
        SCOPED_TRACE(c.maxMoves);
        LevelSolver::Limits limits;
        limits.maxMoves = c.maxMoves;
        auto s = LevelSolver::Solve(three, limits);
        ASSERT_EQ(s.has_value(), c.solved);
        if (s) {
            EXPECT_EQ(s->moves, 3);
        }
    }
    LevelSolver::Limits none;
    // With no moves allowed the starting position is still checked.
    none.maxMoves = 0;
    EXPECT_TRUE(LevelSolver::Solve({P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 1, {0, 0, 1, 0})}, none))
        << "a solved board needs no move";

    // A bound ends a search that could otherwise go on for long.
    std::vector<PlacedPiece> hopeless{P(0, 0, 3, {1, 0, 0, 0}), P(0, 1, 3, {2, 0, 0, 0}), P(0, 2, 3, {3, 0, 0, 0})};
    LevelSolver::Limits two;
    two.maxMoves = 2;
    // Three pieces with 13 free cells give 39 moves, so two moves reach at most 1 + 39 + 39 * 39 =
    // 1561 positions. The state bound is never met, and the result is empty instead of an
    // exception.
    two.maxStates = 2000;
    EXPECT_FALSE(LevelSolver::Solve(hopeless, two)) << "within two moves there are fewer positions than that";
}

TEST(LevelSolverTest, ASearchCalledOffStops) {
    std::vector<PlacedPiece> endless;
    for (int i = 0; i < 12; ++i)
        endless.push_back(P(i / 4, i % 4, 3, {i % 4 + 1, (i + 1) % 4 + 1, (i / 4) + 1, (i % 3) + 5}));
    // Set before the search begins, so the outcome does not depend on timing. Limits holds only a
    // pointer to the flag, which must outlive the call. Being called off is reported by its own
    // exception, apart from TooLarge and from an empty result.
    std::atomic<bool> cancel{true};
    LevelSolver::Limits limits;
    limits.maxStates = std::size_t{1} << 30;
    limits.cancel = &cancel;
    EXPECT_THROW((void)LevelSolver::Solve(endless, limits), LevelSolver::Cancelled);
}

}  // namespace
