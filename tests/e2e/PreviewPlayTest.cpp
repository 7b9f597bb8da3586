// A whole preview run: the Preview scene boots like the game does, a level
// of the shipped document is solved through injected input, move by move
// as the solver plays it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "game/app/GameManager.h"
#include "game/app/LaunchOptions.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardMoves.h"
#include "game/board/Grid.h"
#include "game/board/LevelSolver.h"
#include "game/board/Square.h"
#include "game/content/LevelDocument.h"
#include "game/content/LevelUtil.h"
#include "game/play/PreviewController.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/game/board/PieceDriver.h"

namespace {

// Runs shipped levels in the Preview scene, picked by the level in the launch options, which has
// to be set before the scene loads. One test solves each listed level through the injected input,
// and the other follows the order of levels from one to the next. The launch options outlive a
// scene and a test, so both tests clear the level on their last line.
class PreviewPlayTest : public ::testing::TestWithParam<const char*> {};

// The id of the document's last level.
std::string LastLevelId() {
    // Read from the shipped document, so the wrap test still holds when levels are added at the
    // end.
    auto text = engine::Resources::LoadText(LevelUtil::kDocumentPath);
    return LevelDocument::Parse(text->Text(), LevelUtil::kDocumentPath).Levels->back().ID;
}

TEST_P(PreviewPlayTest, SolvesTheLevelWithTheSolversMoves) {
    engine::testing::Harness h;
    RegisterGameContent();
    LaunchOptions::Current().level = GetParam();
    h.LoadScene("Preview");
    h.Step(3);
    auto* preview = engine::GameObject::FindObjectOfType<PreviewController>();
    ASSERT_NE(preview, nullptr);
    ASSERT_FALSE(preview->Solved());
    // The same lookup is made again after the last move, where it has to find the mark.
    EXPECT_EQ(engine::GameObject::Find("Solved"), nullptr) << "the mark waits for the solution";

    // Work out the taps from the level as laid out, then play them.
    const std::string id = GetParam();
    // Splits the id at its dash: "5-11" has it at index 1, giving world 5 and level 11.
    const int world = std::stoi(id.substr(0, id.find('-'))), level = std::stoi(id.substr(id.find('-') + 1));
    GameLevel gameLevel = LevelUtil::LoadLevel(world, level);
    // A second model of the board, kept beside the one in the scene. Each move is played against
    // it and then applied to it, so the next move starts from the position the scene should have
    // reached.
    auto pieces = BoardLayout::Pieces(*gameLevel.Grid);
    auto solution = LevelSolver::Solve(pieces);
    ASSERT_TRUE(solution);

    auto* grid = engine::GameObject::FindObjectOfType<Grid>();
    for (auto& move : solution->sequence) {
        piecedriver::Play(h, *grid, pieces, move);
        pieces = BoardMoves::Apply(pieces, move);
    }
    EXPECT_TRUE(preview->Solved());
    // Each move of the solution has to count as exactly one interaction, however it is played.
    EXPECT_EQ(preview->Interactions(), solution->moves);
    EXPECT_NE(engine::GameObject::Find("Solved"), nullptr) << "a solved board says so";
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
    LaunchOptions::Current().level.clear();
}

TEST(PreviewNextTest, NextOpensTheFollowingLevelAndTheLastWrapsToTheFirst) {
    engine::testing::Harness h;
    RegisterGameContent();
    LaunchOptions::Current().level = "1-1";
    h.LoadScene("Preview");
    h.Step(3);
    auto* grid = engine::GameObject::FindObjectOfType<Grid>();
    Square* turning = grid->Squares()[1][2].Get();  // 1-1: one tap on the piece at (1, 2)
    ASSERT_NE(turning, nullptr);
    h.Tap(turning->transform().Position());
    // Gives the tap time to play out before the next button is looked up.
    h.StepSeconds(0.4f);
    auto* next = engine::GameObject::Find("Next");
    ASSERT_NE(next, nullptr) << "solved: the next button shows";
    h.Click(*next);
    h.Step(3);
    auto* preview = engine::GameObject::FindObjectOfType<PreviewController>();
    EXPECT_EQ(preview->LevelId(), "1-2");
    EXPECT_FALSE(preview->Solved());
    // The scene has been loaded twice by now, first by the test and then by the button.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<GameManager>().size(), 1u) << "one music player across reloads";
    // The next id is read straight after loading, so this level and the last one need not be
    // solved.
    LaunchOptions::Current().level = "2-14";
    h.LoadScene("Preview");
    h.Step(3);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<PreviewController>()->NextLevelId(), "3-1")
        << "on to the next world";
    LaunchOptions::Current().level = LastLevelId();
    h.LoadScene("Preview");
    h.Step(3);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<PreviewController>()->NextLevelId(), "1-1");
    LaunchOptions::Current().level.clear();
}

// No name function is given, so gtest names the cases by index from 0: a failure in case 13 is
// level 5-11.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, PreviewPlayTest,
                         ::testing::Values("1-1", "1-5", "1-14", "2-4", "2-12", "3-2", "3-7", "3-14", "4-2", "4-10",
                                           "4-14", "5-2", "5-7", "5-11", "5-14", "6-1"));

}  // namespace
