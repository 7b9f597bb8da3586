// Every level shipped with the game can be solved within its par and is not
// solved as laid out.
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"
#include "game/board/LevelSolver.h"
#include "game/content/LevelUtil.h"

namespace {

TEST(ShippedLevels, EveryLevelIsSolvableWithinItsParAndNotSolvedAtTheStart) {
    engine::testing::Harness h;  // the shipped resources folder
    const int levelsPerWorld[] = {6, 4};
    for (int world = 1; world <= 2; ++world) {
        int previousPieces = 0;
        for (int level = 1; level <= levelsPerWorld[world - 1]; ++level) {
            SCOPED_TRACE(LevelUtil::LevelKey(world, level));
            GameLevel l = LevelUtil::LoadLevel(world, level);
            ASSERT_TRUE(l.Grid);
            auto pieces = BoardLayout::Pieces(*l.Grid, l.ID);
            for (auto& p : pieces) EXPECT_LE(p.code.kind, 2) << "only fixed and turning pieces so far";
            EXPECT_GE(pieces.size(), static_cast<size_t>(previousPieces)) << "boards do not shrink within a world";
            previousPieces = static_cast<int>(pieces.size());
            EXPECT_FALSE(BoardRules::BoardPasses(BoardLayout::Codes(pieces)));
            ASSERT_TRUE(LevelSolver::CanSolve(pieces));
            auto solution = LevelSolver::Solve(pieces);
            ASSERT_TRUE(solution) << "no taps solve it";
            EXPECT_GE(solution->taps, 1);
            EXPECT_LE(solution->taps, l.Moves) << "the par is below the fewest taps";
            EXPECT_LE(l.Moves, solution->taps + 2) << "the par is far above the fewest taps";
        }
    }
}

}  // namespace
