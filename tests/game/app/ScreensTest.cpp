// The menu and the end screen as a player meets them: every control by a
// click, on the real scenes and the shipped catalogue.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/dialogs/Dialog.h"
#include "engine/input/Input.h"
#include "engine/text/Localization.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/IFocusable.h"
#include "engine/ui/Text.h"
#include "game/app/GameManager.h"
#include "game/app/MenuEmblem.h"
#include "game/app/MenuManager.h"
#include "game/board/Grid.h"
#include "game/board/Square.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/levelmanager/ui/FreeLayout.h"
#include "game/levelmanager/ui/LevelButton.h"
#include "game/play/EndLevelManager.h"
#include "game/play/GameLevelManager.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/game/app/ShellFixture.h"
#include "tests/support/GameReset.h"

using engine::GameObject;
namespace LM = Tarn::LevelManager;

namespace {

// Gives an empty name when no scene is active, so that a failed comparison prints something
// instead of crashing.
std::string ActiveScene() {
    auto* s = engine::SceneManager::GetActiveScene();
    return s ? s->Name() : "";
}

class ScreensTest : public shell::ShellTest {
protected:
    // Registered after the general content, so the scenes a test visits are the real ones. A test
    // that wants to watch a scene change registers its own LevelSelect over this one.
    ScreensTest() {
        GameService::ResetForTests();  // the local game service, with its own achievements screen
        RegisterGameContent();
        RegisterMenuScene();
        RegisterEndScene();
        RegisterEditorScene();
        RegisterLevelSelectScene();
        RegisterAchievementsScene();
    }
    // The two frames let the new scene's objects start before anything is looked up in them.
    void Go(const std::string& scene) {
        h.LoadScene(scene);
        h.Step(2);
    }
    // Clicks an object by name once the screen takes touches again, which it may not do right
    // after a scene change. A failed ASSERT leaves only this helper, so the calling test carries
    // on.
    void Click(const std::string& name) {
        auto* obj = GameObject::Find(name);
        ASSERT_NE(obj, nullptr) << name << " in " << ActiveScene();
        h.WaitUntilTouchable();
        h.Click(*obj);
        h.Step(2);
    }
    // A missing object and an object without text both give "(none)", which shows up in the failed
    // comparison.
    static std::string TextOf(const std::string& name) {
        auto* obj = GameObject::Find(name);
        auto* text = obj ? obj->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text : "(none)";
    }
};

TEST_F(ScreensTest, EveryMenuButtonLeadsWhereItSays) {
    struct Case {
        const char* button;
        const char* scene;
    };
    const Case cases[] = {{"Play", "LevelSelect"}, {"Achievements", "Achievements"}};
    for (const auto& c : cases) {
        // Each button leaves the menu, so every round has to come back to it first.
        Go("Menu");
        Click(c.button);
        h.Step(3);
        EXPECT_EQ(ActiveScene(), c.scene) << c.button;
    }
    // The achievements screen leads back to the menu.
    Click("Back");
    EXPECT_EQ(ActiveScene(), "Menu");
    // The credits open over the menu; the editor is one of their buttons.
    Click("CreditsButton");
    ASSERT_NE(GameObject::Find("Credits"), nullptr);
    Click("Editor");
    h.Step(3);
    EXPECT_EQ(ActiveScene(), "Editor");
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
    // The manager outlives its scene and the menu has been opened more than once, so a second one
    // would show here.
    EXPECT_EQ(GameObject::FindObjectsOfType<GameManager>().size(), 1u) << "one music player across the screens";
}

TEST_F(ScreensTest, TheMenuCanBeWalkedByKeysFromItsPlayButton) {
    Go("Menu");
    h.WaitUntilTouchable();
    auto focused = [] {
        engine::IFocusable* f = engine::FocusNavigator::Get().Focused();
        return f ? f->FocusObject().Name() : std::string("(none)");
    };
    // The emblem's pieces can take the focus, but it starts on the buttons.
    h.PressKey(engine::Key::Down);
    EXPECT_EQ(focused(), "Play");
    h.PressKey(engine::Key::Down);
    EXPECT_EQ(focused(), "Achievements");
    // Goes back up to Play, so that Confirm opens the map and not the achievements.
    h.PressKey(engine::Key::Up);
    h.PressKey(engine::Key::Confirm);
    h.Step(3);
    EXPECT_EQ(ActiveScene(), "LevelSelect");
}

// The second click of a fast double click belongs to the screen the first one
// left: it never lands on the screen that opens, nor asks for a second change.
TEST_F(ScreensTest, TheSecondClickOfADoubleClickGoesNowhere) {
    // The gaps are in frames and place the second click at different moments of the scene change
    // the first one began.
    for (int gap : {0, 1, 4, 8, 14}) {
        SCOPED_TRACE("gap " + std::to_string(gap));
        // The checks for warnings and errors below look at the whole log, so each round starts
        // with an empty one.
        h.log().Clear();
        Go("Menu");
        // The position is worked out once, before the first click, so the second lands on the same
        // spot even when the button is gone by then.
        h.DoubleClickScreen(engine::testing::Harness::ScreenCenterOf(*GameObject::Find("Play")), gap);
        h.StepSeconds(1.5f);
        EXPECT_EQ(ActiveScene(), "LevelSelect") << "the map, not a level under the Play button";
        ASSERT_NE(LM::LevelManager::CurrentLevel(), nullptr);
        EXPECT_EQ(LM::LevelManager::CurrentLevel()->Name(), "Level Select");

        h.StepSeconds(1);  // the first visit glides to world 1
        auto* layout = GameObject::FindObjectOfType<LM::UI::Layout::FreeLayout>();
        ASSERT_NE(layout, nullptr);
        auto first =
            LM::LevelConfigExtension::GetLevelsType(LM::LevelManager::Config(), LM::Levels::LevelType::LEVEL)[0];
        auto* button = layout->FindButtonOfLevel(first);
        ASSERT_NE(button, nullptr);
        // The same again from the map, where the second click could fall on a piece of the board
        // that opens.
        h.DoubleClickScreen(engine::testing::Harness::ScreenCenterOf(button->gameObject()), gap);
        h.StepSeconds(1.5f);
        EXPECT_EQ(ActiveScene(), "Level");
        EXPECT_EQ(LM::LevelManager::CurrentLevel(), first);
        // A second scene change asked for during the first leaves this warning, so its absence
        // shows that only one was asked for.
        EXPECT_FALSE(h.log().Contains(engine::LogLevel::Warning, "already loading")) << "one request";
        auto* controller = GameObject::FindObjectOfType<GameLevelManager>();
        ASSERT_NE(controller, nullptr);
        // A click that got through to the board would have turned a piece and used up a move.
        EXPECT_EQ(controller->CurrentMoves(), controller->DefaultMoves()) << "no move made by the second click";
        EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
    }
}

TEST_F(ScreensTest, ClosingTheCreditsHidesThemAndMayOfferTheRatePrompt) {
    Go("Menu");
    Click("CreditsButton");
    EXPECT_EQ(TextOf("Card"), "Credits");
    Click("Close");
    EXPECT_EQ(GameObject::Find("Credits"), nullptr) << "hidden";
    // Nothing about rating is stored at this point, so closing the credits is enough to bring the
    // prompt.
    ASSERT_EQ(h.DialogsAsked().size(), 1u);
    EXPECT_EQ(h.DialogsAsked()[0]->kind, engine::DialogKind::Rate);
}

// Back closes the credits as their close control does; only then does it offer to quit.
TEST_F(ScreensTest, TheBackKeyClosesTheCreditsBeforeItAsksToQuit) {
    Go("Menu");
    Click("CreditsButton");
    ASSERT_NE(GameObject::Find("Credits"), nullptr);
    h.PressBack();
    h.Step(2);
    EXPECT_EQ(GameObject::Find("Credits"), nullptr) << "hidden";
    ASSERT_EQ(h.DialogsAsked().size(), 1u);
    EXPECT_EQ(h.DialogsAsked()[0]->kind, engine::DialogKind::Rate) << "as the close control offers";
    // Answers "Later". The prompt has to be gone before the back key can reach the menu again.
    h.AnswerDialog(1);
    h.Step(2);
    h.PressBack();
    h.Step(2);
    ASSERT_EQ(h.DialogsAsked().size(), 2u);
    EXPECT_EQ(h.DialogsAsked()[1]->kind, engine::DialogKind::Question) << "the quit question";
    EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(ScreensTest, TheAudioSwitchMutesTheMusicAndRemembersIt) {
    Go("Menu");
    engine::AudioSource* music = GameManager::Instance()->MusicPlayer();
    ASSERT_TRUE(music->IsPlaying());
    Click("AudioButton");
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(music->IsPlaying()) << "muted, not stopped";
    EXPECT_EQ(engine::Prefs::GetString(GameManager::kAudioPreference), "False");
    Click("AudioButton");
    EXPECT_FALSE(music->mute());
    EXPECT_EQ(engine::Prefs::GetString(GameManager::kAudioPreference), "True");
}

TEST_F(ScreensTest, TheMenuSpeaksTheLanguageOfTheRunAndShowsIt) {
    const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {{"pt-BR", {"Jogar", "Português"}},
                                                                                 {"en-US", {"Play", "English"}}};
    for (const auto& [language, texts] : cases) {
        // The text table outlives its scene and keeps its language, so it is destroyed for the
        // next menu to make one in the language set below.
        if (auto* table = engine::Localization::Instance()) engine::DestroyImmediate(&table->gameObject());
        engine::Platform::SetSystemLanguage(language);
        Go("Menu");
        EXPECT_EQ(TextOf("Play"), texts.first) << language;
        EXPECT_EQ(TextOf("menuLanguage"), texts.second) << language;
    }
}

TEST_F(ScreensTest, TheEmblemsPiecesTurnAndCelebrateWhenTheyAllLinkAgain) {
    Go("Menu");
    auto* emblem = GameObject::FindObjectOfType<MenuEmblem>();
    ASSERT_NE(emblem, nullptr);
    // This piece links again only after a full turn, so of four quarter turns just the last one
    // counts.
    Square* turning = emblem->Board->Squares()[1][2].Get();
    ASSERT_NE(turning, nullptr);
    EXPECT_TRUE(emblem->Board->CheckGrid()) << "linked as the menu opens";
    for (int i = 0; i < 4; ++i) {
        h.Tap(turning->transform().Position());
        // Lets the turn finish before the emblem is judged and the next tap is made.
        h.StepSeconds(0.4f);
        EXPECT_EQ(emblem->Celebrations(), i == 3 ? 1 : 0) << "after turn " << i + 1;
    }
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(ScreensTest, ASettledMenuOrEditorLeavesTheWorldIdle) {
    for (const char* scene : {"Menu", "Editor"}) {
        Go(scene);
        h.Step(5);
        // Routines, tweens and particles all count as work under way, and a screen at rest must
        // have none of them.
        auto pending = h.world().Pending();
        EXPECT_FALSE(pending.Any()) << scene << ": routines " << pending.routines << " tweens " << pending.tweens
                                    << " particles " << pending.particles;
    }
    // The emblem's sparks settle after the pieces link again.
    Go("Menu");
    // Looked up again, because the earlier emblem went with its scene. This piece fits after a
    // half turn, so two taps are enough where the one in the test above needs four.
    Square* turning = GameObject::FindObjectOfType<MenuEmblem>()->Board->Squares()[2][1].Get();
    for (int i = 0; i < 2; ++i) {
        h.Tap(turning->transform().Position());
        h.StepSeconds(0.4f);
    }
    EXPECT_EQ(GameObject::FindObjectOfType<MenuEmblem>()->Celebrations(), 1) << "a half turn twice comes back";
    // Long enough for the sparks to burn out, after which the world has to be idle again.
    h.StepSeconds(2);
    EXPECT_FALSE(h.world().Pending().Any());
}

TEST_F(ScreensTest, TheEndScreenShowsTheStarsAndLeadsBackToTheMapOnce) {
    SaveManager::Instance().Init();
    auto levels = LM::LevelConfigExtension::GetLevelsType(LM::LevelManager::Config(), LM::Levels::LevelType::LEVEL);
    // The stars are set on the levels directly, 3 and 2, which makes the 5 expected on the screen.
    levels[0]->AddVariable("Stars", "3");
    levels[1]->AddVariable("Stars", "2");
    std::vector<std::string> built;
    // Replaces the map with a recorder, so each entry in the list is one time the map was opened.
    engine::SceneManager::Register("LevelSelect", [&](engine::Scene&) { built.push_back("LevelSelect"); });
    const auto bonus =
        LM::LevelConfigExtension::GetLevelsType(LM::LevelManager::Config(), LM::Levels::LevelType::EXTRA);
    Go("End");
    // The bonus levels raise the highest possible total although none has a star yet: 20 ordinary
    // and 4 bonus levels would read 5 / 72.
    EXPECT_EQ(TextOf("Total"), "\u2605 5 / " + std::to_string(3 * (levels.size() + bonus.size())));
    // Well under the 12 seconds after which the screen moves on by itself.
    h.StepSeconds(5);
    EXPECT_TRUE(built.empty()) << "the screen stays a while";
    auto* end = GameObject::FindObjectOfType<EndLevelManager>();
    const auto at = engine::testing::Harness::ScreenCenterOf(*GameObject::Find("Continue"));
    h.PressScreen(at);
    h.ReleaseScreen(at);     // the map starts loading
    // No frame runs between the release and this call, so both requests fall into the same moment.
    end->LoadLevelSelect();  // the timer (or a second tap) in the same moment
    // Runs past the 12 seconds as well, so a late request from the screen's own timer would be
    // noticed too.
    h.StepSeconds(15);
    EXPECT_EQ(built, std::vector<std::string>{"LevelSelect"});
    EXPECT_FALSE(h.log().Contains(engine::LogLevel::Warning, "already loading")) << "one request, not a refused second";
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
}

// Opened directly (quadrelle --scene End), the screen reads the saved
// progress itself, as the level select does.
TEST_F(ScreensTest, TheEndScreenOpenedDirectlyCountsTheSavedStars) {
    SaveManager::Instance().Init();
    auto first = LM::LevelConfigExtension::GetLevelsType(LM::LevelManager::Config(), LM::Levels::LevelType::LEVEL)[0];
    first->AddVariable("Stars", "2");
    // Two steps are needed: Save hands the progress to the save manager and Commit writes it to
    // the preferences.
    LM::LevelManager::LevelProgress().Save();
    ASSERT_TRUE(SaveManager::Instance().Commit());
    // Drops what is held in memory, so the stars can only come from the committed save.
    testing_support::RestartGame();  // a new run, started at the end screen
    Go("End");
    // Only the beginning is compared, since the total after the slash depends on how many levels
    // are shipped. Searching backwards from position 0 can match nowhere but at the start.
    EXPECT_EQ(TextOf("Total").rfind("\u2605 2 / ", 0), 0u) << TextOf("Total");
}

// Every screen answers the back key; here it leads where the button does.
TEST_F(ScreensTest, TheBackKeyLeavesTheEndScreenForTheMap) {
    std::vector<std::string> built;
    engine::SceneManager::Register("LevelSelect", [&](engine::Scene&) { built.push_back("LevelSelect"); });
    Go("End");
    // The timer needs 12 seconds, so a map opened this early is the work of the key.
    h.StepSeconds(1);
    h.PressBack();
    h.Step(3);
    EXPECT_EQ(built, std::vector<std::string>{"LevelSelect"});
}

TEST_F(ScreensTest, TheEndScreenMovesOnByItselfAfterItsTime) {
    std::vector<double> builtAt;
    // Unscaled time is recorded, so the measured wait does not depend on the game's time scale.
    engine::SceneManager::Register("LevelSelect", [&](engine::Scene&) { builtAt.push_back(h.world().unscaledTime); });
    Go("End");
    // Taken after the two frames in Go, so the measured wait can fall a little short of 12
    // seconds; the tolerance of 0.2 allows for that.
    const double shown = h.world().unscaledTime;
    // Runs two seconds past the expected change, and the single entry shows that the map is opened
    // only once.
    h.StepSeconds(14);
    ASSERT_EQ(builtAt.size(), 1u);
    EXPECT_NEAR(builtAt[0] - shown, 12.0, 0.2);
}

}  // namespace
