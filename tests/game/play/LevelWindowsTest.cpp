// The level's counter and pause window on their own, and starting a run
// directly in a catalogue level.
#include "tests/game/play/LevelFixture.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/play/LevelLauncher.h"
#include "game/play/PauseScreen.h"

namespace level_test {
namespace {

using engine::GameObject;

// Counts down one move at a time and compares trigger totals after every step, so a warning that
// is missed, doubled or fired at the wrong number shows up at the exact count where it happens.
TEST(MovesGUITest, TriggersWarnOnEveryMoveOfTheLowRanges) {
    engine::testing::Harness h;
    auto* obj = GameObject::CreateUI("Counter");
    auto* animator = obj->AddComponent<engine::Animator>();
    auto* counter = obj->AddComponent<MovesGUI>();
    auto* text = GameObject::CreateUI("Count", &obj->transform())->AddComponent<engine::Text>();

    // An allowance of 6 already lies in the range that warns, so this shows that Initialize sets
    // the text without firing the half trigger.
    counter->Initialize(6);
    EXPECT_EQ(text->text, "6");
    EXPECT_EQ(animator->TriggerCount(MovesGUI::kHalfMovesTrigger), 0) << "no warning from the allowance alone";
    counter->Initialize(18);
    EXPECT_EQ(text->text, "18");

    // Running totals: counting down from 18, the half trigger fires at 7 and 6 and the final one
    // at 5, 4, 3, 2, 1 and 0, which gives 2 and 6 at the end.
    int half = 0, final = 0;
    for (int shown = 17; shown >= 0; --shown) {
        counter->ChangesMoves(-1);
        if (shown == 7 || shown == 6) ++half;
        if (shown <= 5) ++final;
        EXPECT_EQ(text->text, std::to_string(shown));
        EXPECT_EQ(animator->TriggerCount(MovesGUI::kHalfMovesTrigger), half) << shown;
        EXPECT_EQ(animator->TriggerCount(MovesGUI::kFinalMovesTrigger), final) << shown;
    }
    EXPECT_EQ(half, 2);
    EXPECT_EQ(final, 6);
}

TEST(PauseScreenTest, TwoPressesReturnToNotPaused) {
    engine::testing::Harness h;
    auto* obj = GameObject::Create("Pause");
    auto* animator = obj->AddComponent<engine::Animator>();
    auto* pause = obj->AddComponent<PauseScreen>();
    EXPECT_FALSE(pause->IsPaused());
    pause->OnPausedSelected();
    EXPECT_TRUE(animator->GetBool(PauseScreen::kPausedParameter));
    pause->OnPausedSelected();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(animator->GetBool(PauseScreen::kPausedParameter));
}

class LevelLauncherTest : public LevelFixture {};

TEST_F(LevelLauncherTest, OpensTheLevelOnTheSavedProgress) {
    Open("L11");
    TapPiece(Turning());  // completes 1-1 and commits
    ASSERT_TRUE(engine::Prefs::HasKey(SaveManager::Instance().fileName));

    // A new run, started with --level 1-2.
    LM::LevelManager::ResetForTests();
    // With the manager and the store both dropped, only the committed entry is left, so the
    // completion and the stars checked below must come from storage.
    SaveManager::ResetForTests();
    EXPECT_EQ(LevelLauncher::Check("1-2"), "");
    LevelLauncher::Open("1-2");
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "Level");
    EXPECT_EQ(LM::LevelManager::CurrentLevel()->ID(), "L12");
    EXPECT_EQ(Controller()->LevelUI->text, "2");
    EXPECT_TRUE(Catalogue("L11")->IsComplete()) << "the saved progress was read back";
    EXPECT_EQ(Catalogue("L11")->GetVariable(GameLevelManager::kStarsVariable), "3");
}

TEST_F(LevelLauncherTest, RefusesWhatTheCatalogueLacks) {
    // The fixture's catalogue does hold entries with the arguments 9-9 and one-1, but as type
    // OTHER, so it is the type that gets them refused.
    EXPECT_EQ(LevelLauncher::Check("9-9"), "the catalogue has no level 9-9");
    EXPECT_EQ(LevelLauncher::Check("one-1"), "the catalogue has no level one-1") << "only levels of type LEVEL";
    fs::remove_all(root / "LevelConfiguration");
    // The cache and the manager are dropped too, so that the configuration is looked up again
    // after its folder is gone.
    engine::Resources::ClearCache();
    LM::LevelManager::ResetForTests();
    EXPECT_EQ(LevelLauncher::Check("1-1"), LM::LevelManager::kNoActiveConfiguration);
}

}  // namespace
}  // namespace level_test
