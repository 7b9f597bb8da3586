/*
 * Runs the menu in a small scene of its own and checks its music, audio switch, quit question,
 * rate prompt and ways out. Open loads that scene and returns the new menu; keys are then pressed
 * and frames stepped so that the menu can react. Dialogs are recorded and answered by number,
 * except in the one test that installs the windows the game draws itself. What was saved is read
 * back from the preferences, which tells a real commit from a change held only in memory.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/dialogs/Dialog.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/dialogs/InGameDialogs.h"
#include "engine/input/Input.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameExit.h"
#include "game/app/GameManager.h"
#include "game/app/MenuManager.h"
#include "tests/game/app/ShellFixture.h"

using engine::GameObject;
using engine::Prefs;
using engine::RateResult;

namespace {

class MenuManagerTest : public shell::ShellTest {
protected:
    MenuManagerTest() {
        engine::SceneManager::Register("MenuUnderTest", [](engine::Scene&) {
            // Made only when there is none, because the scene can be opened several times in one
            // test and the table and the manager may still be there from the time before.
            if (!engine::Localization::Instance())
                GameObject::Create("Localization")->AddComponent<engine::Localization>();
            if (!GameManager::Instance()) {
                auto* gm = GameObject::Create("GameManager");
                // The source goes on first, since the manager comes to life on an active object
                // and plays through it.
                gm->AddComponent<engine::AudioSource>()->SetLoop(true);
                gm->AddComponent<GameManager>();
            }
            auto* canvas = GameObject::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            auto* toggle = GameObject::CreateUI("Audio", &canvas->transform())->AddComponent<engine::Toggle>();
            auto* obj = GameObject::Create("Menu");
            obj->SetActive(false);  // fields are authored before the menu is made
            auto* menu = obj->AddComponent<MenuManager>();
            menu->backgroundMusic = engine::AudioClip::Make("menu-music", 40);
            menu->AudioButton = toggle;
            // A change of the switch reaches the menu through this handler, which tells it only
            // that something changed and not the new value.
            toggle->onValueChanged.Subscribe(*menu, [menu](bool) { menu->ToogleAudio(); });
            obj->SetActive(true);
        });
    }
    // Each call builds a new menu, so a pointer from an earlier call must not be used afterwards.
    MenuManager* Open() {
        h.LoadScene("MenuUnderTest");
        h.Step();
        return GameObject::FindObjectOfType<MenuManager>();
    }
    // Counts every dialog of the kind asked since the harness began, answered or not, so a test
    // that repeats itself has to compare with an earlier count.
    size_t Asked(engine::DialogKind kind) {
        size_t n = 0;
        for (auto& d : h.DialogsAsked()) n += d->kind == kind;
        return n;
    }
    // The quit question comes on release, so a last frame runs after the key is let go. At least
    // one held frame keeps press and release in separate frames.
    void PressBack(int heldFrames) {
        engine::Input::Get().KeyDown(engine::Key::Back);
        h.Step(heldFrames);
        engine::Input::Get().KeyUp(engine::Key::Back);
        h.Step();
    }
};

TEST_F(MenuManagerTest, CreationStartsTheMusicShowsTheAudioSettingAndReadsTheSaveBack) {
    // Stored before the scene is opened, because the manager reads the setting when it is made.
    Prefs::SetString(GameManager::kAudioPreference, "False");
    MenuManager* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GameManager::Instance()->MusicPlayer()->clip(), menu->backgroundMusic);
    EXPECT_FALSE(menu->AudioButton->isOn()) << "a stored False shows as off";
    EXPECT_TRUE(SaveManager::Instance().IsReady());
    EXPECT_EQ(menu->localizationTable.Get(), engine::Localization::Instance());
    menu->AudioButton->SetIsOn(true);
    EXPECT_EQ(Prefs::GetString(GameManager::kAudioPreference), "True");
    EXPECT_TRUE(GameManager::IsAudioEnabled());
}

TEST_F(MenuManagerTest, TheBackKeyAsksOnReleaseNoStaysAndYesCommitsThenEnds) {
    Open();
    engine::Input::Get().KeyDown(engine::Key::Back);
    h.Step(5);
    EXPECT_TRUE(h.DialogsAsked().empty()) << "nothing while the key is held";
    engine::Input::Get().KeyUp(engine::Key::Back);
    h.Step();
    ASSERT_EQ(h.DialogsAsked().size(), 1u);
    const engine::Dialog& question = *h.DialogsAsked()[0];
    EXPECT_EQ(question.kind, engine::DialogKind::Question);
    EXPECT_EQ(question.title, "");
    EXPECT_EQ(question.message, "Do you want to quit the game?");
    // The order of the buttons matters, as answers are given by position: 0 is yes and 1 is no.
    EXPECT_EQ(question.buttons, (std::vector<std::string>{"Yes", "No"}));

    // The first question is still unanswered when the key is pressed again.
    PressBack(1);
    EXPECT_EQ(h.DialogsAsked().size(), 1u) << "one question at a time";

    h.AnswerDialog(1);
    h.Step(3);
    EXPECT_FALSE(engine::Platform::QuitRequested());
    EXPECT_NE(GameObject::FindObjectOfType<MenuManager>(), nullptr) << "no leaves the menu as it was";

    // A mark made since the last commit (a newly opened world) is committed as the game ends.
    SaveManager::Instance().SaveVariable("2", "unlockWorld");
    PressBack(1);
    ASSERT_EQ(h.DialogsAsked().size(), 2u);
    h.AnswerDialog(0);
    h.Step();
    EXPECT_TRUE(engine::Platform::QuitRequested());
    EXPECT_FALSE(engine::Platform::KeepScreenAwake());
    // Read from the committed save, so the mark was written out on the way to quitting and not
    // merely kept in memory.
    EXPECT_EQ(Committed("unlockWorld"), "2");
}

// With the game's own windows, as in a real window: the back key that closes
// the question does not ask it again when it is let go, and the menu's
// controls beneath take no click while it is up.
TEST_F(MenuManagerTest, TheQuitQuestionDrawnByTheGameIsAnsweredByItsKeys) {
    // From here the dialogs are objects in the scene, so the test looks for DialogWindow by name
    // and answers with keys.
    h.world().GetDialogs().InstallBackend(std::make_unique<engine::InGameDialogs>());
    MenuManager* menu = Open();
    ASSERT_NE(menu, nullptr);
    PressBack(1);
    h.Step();
    ASSERT_NE(GameObject::Find("DialogWindow"), nullptr);
    // The switch at the top of the screen, clear of the window.
    menu->AudioButton->transform().SetLocalPosition({0, 560});
    const bool audioBefore = menu->AudioButton->isOn();
    h.Click(menu->AudioButton->gameObject());
    h.Step();
    // Compared with the value from before the click, so the test does not depend on how the switch
    // starts out.
    EXPECT_EQ(menu->AudioButton->isOn(), audioBefore) << "the menu beneath takes no click";

    PressBack(1);
    h.Step(2);
    EXPECT_FALSE(engine::Platform::QuitRequested());
    EXPECT_EQ(GameObject::Find("DialogWindow"), nullptr) << "back says no, and its release asks nothing";

    h.StepSeconds(0.5f);
    PressBack(1);
    h.Step();
    ASSERT_NE(GameObject::Find("DialogWindow"), nullptr);
    // No release follows, because the press alone gives the answer.
    engine::Input::Get().KeyDown(engine::Key::Confirm);
    h.Step();
    EXPECT_TRUE(engine::Platform::QuitRequested()) << "Enter says yes";
}

// Focus lost while the key is held lets it go without a release: that is
// not the player letting go of it.
TEST_F(MenuManagerTest, LosingFocusWithTheBackKeyHeldAsksNothing) {
    Open();
    engine::Input::Get().KeyDown(engine::Key::Back);
    h.Step(2);
    h.LoseFocus();
    h.Step(3);
    h.GainFocus();
    // These frames come after the focus is back, in case the lost release were taken up late.
    h.Step(3);
    EXPECT_TRUE(h.DialogsAsked().empty());
    PressBack(1);
    EXPECT_EQ(h.DialogsAsked().size(), 1u) << "the next press asks";
}

TEST_F(MenuManagerTest, ClosingTheWindowEndsTheGameLikeYes) {
    // Installs what has to happen at the end of the game. Quit runs it within the call, so the
    // checks below need no frame in between.
    GameExit::Install();
    engine::Platform::SetKeepScreenAwake(true);
    Open();
    SaveManager::Instance().SaveVariable("3", "unlockWorld");
    engine::Platform::Quit();  // what the window backend does when its window is closed
    EXPECT_FALSE(engine::Platform::KeepScreenAwake());
    EXPECT_EQ(Committed("unlockWorld"), "3");
}

TEST_F(MenuManagerTest, EndingBeforeTheSaveIsReadyCommitsNothing) {
    GameExit::Install();
    // No menu has been opened, so the save was never read. A commit now would write out a store
    // that holds nothing of the player's progress.
    engine::Platform::Quit();
    EXPECT_FALSE(SaveManager::Instance().IsReady());
    EXPECT_FALSE(Prefs::HasKey(SaveManager::Instance().fileName));
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(MenuManagerTest, TheRatePromptComesBackUntilRatedOrDeclined) {
    struct Case {
        RateResult answer;
        bool again;
    };
    const Case cases[] = {{RateResult::RemindLater, true},
                          {RateResult::Closed, true},
                          {RateResult::Declined, false},
                          {RateResult::Rated, false}};
    for (const auto& c : cases) {
        // Forgets the previous round's decision, so each answer is tried as if the player had
        // never been asked.
        Prefs::DeleteKey(MenuManager::kRatePreference);
        MenuManager* menu = Open();
        // The count carries on from round to round, so the expectations are taken from here.
        const size_t before = Asked(engine::DialogKind::Rate);
        menu->CloseCredits();
        h.Step();
        ASSERT_EQ(Asked(engine::DialogKind::Rate), before + 1);
        const engine::Dialog& prompt = *h.DialogsAsked().back();
        EXPECT_EQ(prompt.title, "Enjoying Quadrelle?");
        EXPECT_EQ(prompt.buttons, (std::vector<std::string>{"Rate now", "Later", "No, thanks"}));
        EXPECT_FALSE(prompt.googleUrl.empty());
        EXPECT_FALSE(prompt.appleId.empty());
        // For this prompt the number of the answer is the value of the RateResult itself.
        h.AnswerDialog(static_cast<int>(c.answer));
        h.Step();
        // Closed again, and again after a restart.
        menu->CloseCredits();
        h.Step();
        // Closing decides nothing, so a prompt that did come up is cleared away without affecting
        // whether the next one appears.
        h.AnswerDialog(static_cast<int>(RateResult::Closed));
        Open()->CloseCredits();
        h.Step();
        h.AnswerDialog(static_cast<int>(RateResult::Closed));
        h.Step();
        // Three are the first prompt, the one after closing the credits again and the one after
        // reopening the menu. After rating or declining, only the first was shown.
        EXPECT_EQ(Asked(engine::DialogKind::Rate), before + (c.again ? 3 : 1)) << static_cast<int>(c.answer);
        // A stored 1 means the question is settled, while 0 lets it come back.
        EXPECT_EQ(Prefs::GetInt(MenuManager::kRatePreference), c.again ? 0 : 1);
    }
}

TEST_F(MenuManagerTest, RemindLaterThreeTimesShowsThePromptThreeTimes) {
    MenuManager* menu = Open();
    for (int i = 0; i < 3; ++i) {
        menu->CloseCredits();
        h.Step();
        h.AnswerDialog(static_cast<int>(RateResult::RemindLater));
        h.Step();
    }
    EXPECT_EQ(Asked(engine::DialogKind::Rate), 3u);
    menu->CloseCredits();
    // No frame runs between the two calls, so the second has to see that a prompt is already asked
    // for; the total goes from 3 to 4, not to 5.
    menu->CloseCredits();  // a fast double tap while the prompt is open asks once
    h.Step();
    EXPECT_EQ(Asked(engine::DialogKind::Rate), 4u);
}

TEST_F(MenuManagerTest, PlayAndAchievementsGoWhereTheyShould) {
    std::string built;
    // Puts a recorder in place of the map, so the test sees where the menu leads without building
    // the real screen.
    engine::SceneManager::Register("LevelSelect", [&](engine::Scene&) { built = "LevelSelect"; });
    MenuManager* menu = Open();
    menu->ShowAchievemtnUI();
    EXPECT_EQ(calls.back(), "ShowAchievements");
    menu->ChangeToScene("faf0cd70-c382-472e-a7de-cfef16e33048");
    h.Step(3);
    EXPECT_EQ(built, "LevelSelect");
}

}  // namespace
