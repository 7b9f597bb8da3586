#include <gtest/gtest.h>

#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"
#include "game/board/LevelSolver.h"

namespace {

PlacedPiece P(int line, int column, int kind, SideCodes sides) { return {line, column, {kind, sides}}; }

TEST(LevelSolverTest, FindsTheFewestTaps) {
    struct Case {
        const char* name;
        std::vector<PlacedPiece> pieces;
        std::optional<int> taps;
    };
    const Case cases[] = {
        {"already solved", {P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 1, {0, 0, 1, 0})}, 0},
        {"one quarter turn", {P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 1, {0, 1, 0, 0})}, 1},
        {"three quarter turns (there is no turning back)", {P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 1, {0, 0, 0, 1})}, 3},
        {"one half turn", {P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 2, {1, 0, 0, 0})}, 1},
        {"a half-turn piece cannot reach a quarter", {P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 2, {0, 1, 0, 0})},
         std::nullopt},
        {"fixed pieces that do not match", {P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 0, {0, 0, 2, 0})}, std::nullopt},
        {"two pieces to turn", {P(1, 1, 1, {0, 1, 0, 0}), P(1, 2, 1, {0, 1, 0, 0})}, 1 + 3},
        {"no pieces", {}, 0},
    };
    for (auto& c : cases) {
        auto s = LevelSolver::Solve(c.pieces);
        ASSERT_EQ(s.has_value(), c.taps.has_value()) << c.name;
        if (!s) continue;
        EXPECT_EQ(s->taps, *c.taps) << c.name;
        EXPECT_TRUE(BoardRules::BoardPasses(BoardLayout::Codes(LevelSolver::AfterTaps(c.pieces, s->tapsPerPiece))))
            << c.name;
    }
}

TEST(LevelSolverTest, RefusesKindsItDoesNotModel) {
    std::vector<PlacedPiece> pieces{P(0, 0, 3, {0, 0, 0, 0})};
    EXPECT_FALSE(LevelSolver::CanSolve(pieces));
    EXPECT_THROW(LevelSolver::Solve(pieces), std::invalid_argument);
}

}  // namespace
