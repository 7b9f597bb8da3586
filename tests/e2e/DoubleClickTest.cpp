// A fast double click on a window over the board of the shipped game: the
// window's button takes the first click, and the second, which lands where
// the window was, makes no move on the board below.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "game/board/Grid.h"
#include "game/board/Square.h"
#include "game/play/GameLevelManager.h"
#include "game/play/LevelLauncher.h"
#include "game/play/PauseScreen.h"
#include "tests/e2e/ShippedGame.h"

namespace {

using engine::GameObject;

class DoubleClickTest : public ::testing::Test, protected ShippedGame {};

// Level 1-2's turning piece lies under the pause window's Resume button.
TEST_F(DoubleClickTest, TheSecondClickOnResumeMakesNoMove) {
    for (int gap : {0, 2, 6, 12}) {
        SCOPED_TRACE("gap " + std::to_string(gap));
        LevelLauncher::Open("1-2");
        h.Step(2);
        h.WaitUntilTouchable();
        auto* controller = GameObject::FindObjectOfType<GameLevelManager>();
        ASSERT_NE(controller, nullptr);
        ::Square* piece = controller->GameGrid->Squares()[0][2].Get();
        ASSERT_NE(piece, nullptr);
        h.Click(*GameObject::Find("PauseButton"));
        h.StepSeconds(1);
        ASSERT_TRUE(controller->IsPaused());

        // On the button's upper edge, which lies over the piece.
        auto* resume = GameObject::Find("Resume");
        ASSERT_NE(resume, nullptr);
        engine::Vector2 at = engine::testing::Harness::ScreenCenterOf(*resume);
        at.x = engine::testing::Harness::WorldToScreen(piece->transform().Position()).x;
        at.y += 40;  // screen y grows upwards here; the button is 104 high
        h.DoubleClickScreen(at, gap);
        h.StepSeconds(1);
        EXPECT_FALSE(controller->IsPaused());
        EXPECT_EQ(controller->CurrentMoves(), controller->DefaultMoves()) << "no move made by the second click";

        h.Tap(piece->transform().Position());  // a later, deliberate tap turns it
        h.StepSeconds(1);
        EXPECT_EQ(controller->CurrentMoves(), controller->DefaultMoves() - 1);
    }
}

// The tutorial's button hands the board the touch; a second click right after goes nowhere.
TEST_F(DoubleClickTest, TheBoardSettlesAfterTheTutorialsButton) {
    LevelLauncher::Open("1-1");
    h.Step(2);
    h.StepSeconds(1);
    auto* play = GameObject::Find("Play");
    ASSERT_NE(play, nullptr) << "the tutorial's button";
    h.Click(*play);
    EXPECT_FALSE(engine::Input::Get().TakesPresses());
    h.WaitUntilTouchable();
    EXPECT_TRUE(engine::Input::Get().TakesPresses());
}

}  // namespace
