// Shipped levels played by their hints alone: each hint is a first move of
// a fewest-moves solution of the board as it is (bombs part-way through
// their fuse and running countdowns included), so following them wins in
// the level's fewest moves, with two stars at most. And on every shipped
// level, from the start, along the way and off it, the hint's move lowers
// the fewest moves left by one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardMoves.h"
#include "game/board/LevelSolver.h"
#include "game/board/LiveBoard.h"
#include "game/content/LevelDocument.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelStars.h"
#include "game/play/GameLevelManager.h"
#include "game/play/HintController.h"
#include "game/play/LevelLauncher.h"
#include "game/play/SolverWorker.h"
#include "tests/e2e/ShippedGame.h"
#include "tests/game/board/PieceDriver.h"

namespace {

class HintPlayTest : public ::testing::TestWithParam<const char*>, protected ShippedGame {};

std::optional<int> Fewest(const Grid& grid) {
    auto s = LevelSolver::Solve(LiveBoard::Read(grid));
    return s ? std::optional<int>(s->moves) : std::nullopt;
}

TEST_P(HintPlayTest, FollowingTheHintsWinsInTheFewestMovesWithTwoStars) {
    LevelLauncher::Open(GetParam());
    h.Step(2);
    h.StepSeconds(1);
    auto* controller = engine::GameObject::FindObjectOfType<GameLevelManager>();
    auto* hints = engine::GameObject::FindObjectOfType<HintController>();
    ASSERT_TRUE(controller && hints);
    ASSERT_TRUE(controller->Camera2D->InputLayerEnabled()) << "a level without a lesson";
    const Grid& grid = *controller->GameGrid;
    const auto fewest = Fewest(grid);
    ASSERT_TRUE(fewest);

    int played = 0;
    for (; !controller->IsFinished() && played <= *fewest; ++played) {
        engine::Input::Get().KeyDown(engine::Key::H);
        h.Step();
        engine::Input::Get().KeyUp(engine::Key::H);
        h.Step();
        if (played == 0) {
            ASSERT_TRUE(h.AnswerDialog(0)) << "the warning comes first";
        }
        for (int i = 0; i < 10 && !hints->HintShown(); ++i) h.Step();
        ASSERT_TRUE(hints->HintShown()) << "after " << played << " moves";
        const Move move = *hints->HintShown();
        SCOPED_TRACE(move.Describe());
        const auto before = Fewest(grid);
        ASSERT_TRUE(before);
        piecedriver::Play(h, grid, LiveBoard::Read(grid), move);
        h.Step(3);
        if (controller->IsFinished()) break;
        EXPECT_EQ(Fewest(grid), *before - 1);
    }
    EXPECT_EQ(played + 1, *fewest) << "won by the last hint";
    EXPECT_TRUE(controller->IsFinished() && controller->GameGrid->CheckGrid()) << "won";
    EXPECT_EQ(Tarn::LevelManager::LevelStars::Stored(*Tarn::LevelManager::LevelManager::CurrentLevel()), 2);
    EXPECT_EQ(h.DialogsAsked().size(), 1u) << "the warning only";
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
}

// Bombs, countdowns, both, and the bonus with every kind.
INSTANTIATE_TEST_SUITE_P(Levels, HintPlayTest, ::testing::Values("5-3", "5-8", "5-11", "5-13", "6-1"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return "Level" + name;
                         });

TEST(HintOfEveryShippedLevel, TheHintsMoveLowersTheFewestMovesByOne) {
    std::ifstream in(std::string(QUADRELLE_RESOURCE_DIR) + "/Levels.xml");
    std::stringstream text;
    text << in.rdbuf();
    auto doc = LevelDocument::Parse(text.str(), "Levels.xml");
    const std::atomic<bool> go{false};
    int levels = 0;
    for (auto& level : doc.Levels.value_or(std::vector<GameLevel>{})) {
        if (!level.Grid) continue;
        SCOPED_TRACE(level.ID);
        ++levels;
        auto position = BoardLayout::Pieces(*level.Grid, level.ID);
        int movesLeft = level.Moves + GameLevelManager::kExtraMoves;
        // Three hints from the start, then a move off the way and one more.
        for (int step = 0; step < 5; ++step) {
            auto hint = SolverWorker::Solve({position, movesLeft}, go);
            ASSERT_EQ(hint.kind, SolverWorker::Answer::Kind::Solved) << "after " << step << " moves";
            if (hint.solution.moves == 0) break;
            const Move move = hint.solution.sequence.front();
            auto next = BoardMoves::Apply(position, move);
            auto rest = LevelSolver::Solve(next);
            ASSERT_TRUE(rest) << move.Describe();
            EXPECT_EQ(rest->moves, hint.solution.moves - 1) << move.Describe();
            if (step == 2) {
                // Another move that leaves a way: the hint holds from there too.
                for (const Move& m : BoardMoves::Moves(position)) {
                    if (m == move) continue;
                    auto off = BoardMoves::Apply(position, m);
                    if (SolverWorker::Solve({off, movesLeft - 1}, go).kind == SolverWorker::Answer::Kind::Solved) {
                        next = off;
                        break;
                    }
                }
            }
            position = next;
            --movesLeft;
        }
    }
    EXPECT_EQ(levels, 71);
}

}  // namespace
