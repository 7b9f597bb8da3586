// The end of a level of the shipped game, as a quick player meets it: taps
// that follow the solving move land nowhere until the results window has
// opened, so its stars and controls are always seen.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "game/board/Grid.h"
#include "game/board/Square.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelManager.h"
#include "game/play/GameLevelManager.h"
#include "game/play/LevelLauncher.h"
#include "game/play/VictoryWindow.h"
#include "game/widgets/EndWindowAnimation.h"
#include "tests/e2e/ShippedGame.h"
#include "tests/game/board/PieceDriver.h"

namespace {

namespace LM = Tarn::LevelManager;
using engine::GameObject;

class ResultsWindowTest : public ::testing::Test, protected ShippedGame {
protected:
    GameLevelManager* SolveLevel1_2() {
        LevelLauncher::Open("1-2");
        h.Step(2);
        h.WaitUntilTouchable();
        auto* controller = GameObject::FindObjectOfType<GameLevelManager>();
        if (!controller) return nullptr;
        const Grid& grid = *controller->GameGrid;
        h.Tap(piecedriver::CellCentre(grid, 0, 2));
        h.StepSeconds(0.45f);
        h.Tap(piecedriver::CellCentre(grid, 0, 2));
        return controller;
    }
};

// Level 1-2 is solved by two taps on its turning piece at (0, 2).
TEST_F(ResultsWindowTest, ATapSoonAfterTheSolvingMoveDoesNotSkipTheWindow) {
    for (float delay : {0.1f, 0.3f, 0.6f, 1.0f, 1.4f}) {
        SCOPED_TRACE("tap " + std::to_string(delay) + " s after the solving tap");
        GameLevelManager* controller = SolveLevel1_2();
        ASSERT_NE(controller, nullptr);
        h.StepSeconds(delay);
        h.Tap(piecedriver::CellCentre(*controller->GameGrid, 0, 0));  // an empty cell, on the open window's plate
        h.StepSeconds(3);
        ASSERT_TRUE(controller->IsFinished());
        ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Level");
        ASSERT_EQ(LM::LevelManager::CurrentLevel()->Args(), "1-2") << "the window is still up";
        // Open, it takes its controls' presses.
        h.Click(*controller->VictoryWindow->NextButton);
        h.Step(2);
        EXPECT_EQ(LM::LevelManager::CurrentLevel()->Args(), "1-3");
    }
}

// While it pops up, the window's controls show where a press would find them.
TEST_F(ResultsWindowTest, TheWindowTakesNoPressUntilItHasOpened) {
    GameLevelManager* controller = SolveLevel1_2();
    ASSERT_NE(controller, nullptr);
    auto* window = controller->VictoryWindow->GetComponent<EndWindowAnimation>();
    ASSERT_NE(window, nullptr);
    auto popping = [&] { return controller->IsFinished() && window->transform().LocalScale().x >= 0.7f; };
    for (int frame = 0; frame < 300 && !popping(); ++frame) h.Step();
    ASSERT_TRUE(popping());
    ASSERT_FALSE(window->TakesInput()) << "still opening";
    h.Click(*controller->VictoryWindow->NextButton);
    h.Step(2);
    ASSERT_EQ(LM::LevelManager::CurrentLevel()->Args(), "1-2");

    for (int frame = 0; frame < 300 && !window->TakesInput(); ++frame) h.Step();
    EXPECT_NEAR(window->transform().LocalScale().x, 1.f, 1e-4f);
    h.Click(*controller->VictoryWindow->NextButton);
    h.Step(2);
    EXPECT_EQ(LM::LevelManager::CurrentLevel()->Args(), "1-3");
}

}  // namespace
