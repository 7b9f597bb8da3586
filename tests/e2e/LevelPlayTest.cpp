// Whole levels of the shipped game, played like a player does: the run
// starts in a catalogue level as `quadrelle --level W-L` does, every touch
// is an injected pointer event on the real Level scene, the board is solved
// with the solver's moves (taps, drags, flicks), and the end-of-level window
// leads on.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardMoves.h"
#include "game/board/Grid.h"
#include "game/board/LevelSolver.h"
#include "game/board/Square.h"
#include "game/content/LevelUtil.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/play/GameLevelManager.h"
#include "game/play/LevelLauncher.h"
#include "game/play/VictoryWindow.h"
#include "game/save/SaveManager.h"
#include "game/scenes/SceneRegistry.h"
#include "game/widgets/StarAnimation.h"
#include "tests/e2e/ShippedGame.h"
#include "tests/game/board/PieceDriver.h"

namespace {

namespace LM = Tarn::LevelManager;
using engine::GameObject;

struct Road {
    const char* args;
    const char* nextScene;  // where the end window's next control leads
    const char* nextArgs;   // the catalogue level current there
};

class LevelPlayTest : public ::testing::TestWithParam<Road>, protected ShippedGame {};

TEST_P(LevelPlayTest, SolvedWithTheFewestMovesEarnsThreeStarsAndLeadsOn) {
    const Road road = GetParam();
    LevelLauncher::Open(road.args);
    h.Step(2);
    auto* controller = GameObject::FindObjectOfType<GameLevelManager>();
    ASSERT_NE(controller, nullptr);
    ASSERT_FALSE(controller->HasError());
    LM::LevelPtr played = LM::LevelManager::CurrentLevel();

    if (controller->CurrentGameLevel().HasTutorial) {
        auto* play = GameObject::Find("Play");
        ASSERT_NE(play, nullptr) << "the tutorial's button";
        h.StepSeconds(1);
        h.Click(*play);
        h.WaitUntilTouchable();  // the board settles after the overlay goes
    }

    // The solver's moves for the board as it is laid out, played on the pieces.
    const GameLevel& level = controller->CurrentGameLevel();
    auto pieces = BoardLayout::Pieces(*level.Grid);
    auto solution = LevelSolver::Solve(pieces);
    ASSERT_TRUE(solution);
    ASSERT_LE(solution->moves, level.Moves) << "the par allows the fewest moves";
    for (auto& move : solution->sequence) {
        ASSERT_FALSE(controller->IsFinished()) << "solved before " << move.Describe();
        piecedriver::Play(h, *controller->GameGrid, pieces, move);
        pieces = BoardMoves::Apply(pieces, move);
    }
    ASSERT_TRUE(controller->IsFinished());
    EXPECT_EQ(controller->CurrentMoves(), level.Moves + GameLevelManager::kExtraMoves - solution->moves + 1);
    h.StepSeconds(2);  // the stars fill in
    for (auto& star : controller->VictoryWindow->Stars) EXPECT_TRUE(star->GetComponent<StarAnimation>()->Revealed());
    EXPECT_EQ(controller->VictoryWindow->VictoryText->text, "Perfect!");
    EXPECT_EQ(played->GetVariable(GameLevelManager::kStarsVariable), "3");
    EXPECT_TRUE(played->IsComplete());

    // The committed progress, read back the way the next run reads it.
    SaveManager::ResetForTests();
    SaveManager::Instance().Init();
    EXPECT_FALSE(SaveManager::Instance().LoadVariable(LM::LevelManager::LevelProgress().SaveKey()).empty());
    h.Click(*controller->VictoryWindow->NextButton);
    h.Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), road.nextScene);
    EXPECT_EQ(LM::LevelManager::CurrentLevel()->Args(), road.nextArgs);

    LM::LevelManager::ResetForTests();
    SaveManager::ResetForTests();
    SaveManager::Instance().Init();
    LM::LevelManager::LevelProgress().Load();
    LM::LevelPtr reread = LM::LevelConfigExtension::FindLevelByID(LM::LevelManager::Config(), played->ID());
    EXPECT_TRUE(reread->IsComplete());
    EXPECT_EQ(reread->GetVariable(GameLevelManager::kStarsVariable), "3");
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPlayTest,
                         ::testing::Values(Road{"1-1", "Level", "1-2"}, Road{"1-5", "Level", "1-6"},
                                           Road{"1-14", "LevelSelect", ""}, Road{"3-1", "Level", "3-2"},
                                           Road{"4-2", "Level", "4-3"}, Road{"5-14", "End", ""}),
                         [](const auto& info) {
                             std::string name = info.param.args;
                             for (char& c : name) c = c == '-' ? '_' : c;
                             return "Level" + name;
                         });

}  // namespace
