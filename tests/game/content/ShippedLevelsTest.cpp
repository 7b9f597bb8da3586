// Every level shipped with the game can be solved, its par is the fewest
// moves, and it is not solved as laid out.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"
#include "game/board/LevelSolver.h"
#include "game/content/LevelDocument.h"
#include "game/content/LevelUtil.h"

namespace {

TEST(ShippedLevels, EveryLevelIsSolvableInItsParAndNotSolvedAtTheStart) {
    engine::testing::Harness h;  // the shipped resources folder
    auto text = engine::Resources::LoadText(LevelUtil::kDocumentPath);
    ASSERT_TRUE(text);
    GameLevelContainer doc = LevelDocument::Parse(text->Text(), LevelUtil::kDocumentPath);
    ASSERT_TRUE(doc.Levels);
    std::map<int, int> levelsPerWorld;
    for (auto& l : *doc.Levels) {
        SCOPED_TRACE(l.ID);
        ++levelsPerWorld[l.World()];
        EXPECT_EQ(l.Level(), levelsPerWorld[l.World()]) << "levels are numbered 1, 2, ... within a world";
        ASSERT_TRUE(l.Grid);
        auto pieces = BoardLayout::Pieces(*l.Grid, l.ID);
        EXPECT_FALSE(BoardRules::BoardPasses(BoardLayout::Codes(pieces)));
        ASSERT_TRUE(LevelSolver::CanSolve(pieces));
        auto solution = LevelSolver::Solve(pieces);
        ASSERT_TRUE(solution) << "no moves solve it";
        EXPECT_GE(solution->moves, 1);
        EXPECT_EQ(solution->moves, l.Moves) << "the par is the fewest moves";
    }
    EXPECT_GE(levelsPerWorld.size(), 2u);
}

}  // namespace
