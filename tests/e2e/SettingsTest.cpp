// The settings screen of the shipped game: reached from the menu and from
// the pause window (and back to the paused level), every setting heard or
// seen at once, kept and read at the next start, and "Reset progress",
// which asks first and keeps everything but the progress.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/dialogs/Dialog.h"
#include "engine/dialogs/HeadlessDialogs.h"
#include "engine/input/Input.h"
#include "engine/text/Localization.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/IFocusable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameManager.h"
#include "game/app/LanguageChoice.h"
#include "game/app/MenuManager.h"
#include "game/app/PlayerSettings.h"
#include "game/app/RunStart.h"
#include "game/app/SettingsScreen.h"
#include "game/daily/DailyDate.h"
#include "game/daily/DailyRecord.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/levelmanager/LevelScore.h"
#include "game/levelmanager/UnlockWorld.h"
#include "game/play/LevelLauncher.h"
#include "game/play/PauseScreen.h"
#include "game/save/SaveManager.h"
#include "game/services/LocalGameClient.h"
#include "game/services/ServiceAchievementList.h"
#include "tests/e2e/ShippedGame.h"

namespace {

namespace LM = Tarn::LevelManager;
using engine::GameObject;

class SettingsTest : public ::testing::Test, protected ShippedGame {
protected:
    void SetUp() override {
        if (auto* table = engine::Localization::Instance()) engine::DestroyImmediate(&table->gameObject());
        engine::Platform::SetSystemLanguage("en-US");
    }
    void OpenFromMenu() {
        h.LoadScene("Menu");
        h.Step(2);
        h.WaitUntilTouchable();
        h.Click(*GameObject::Find("SettingsButton"));
        h.Step(2);
        h.WaitUntilTouchable();
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->Name(); }
    static std::string Shown(const char* name) {
        auto* obj = GameObject::Find(name);
        return obj && obj->GetComponent<engine::Text>() ? obj->GetComponent<engine::Text>()->text : "(none)";
    }
    template <class T>
    static T* On(const char* name) {
        auto* obj = GameObject::Find(name);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    // A press on a slider at a share of its track.
    void TapSlider(const char* name, float share) {
        auto* slider = On<engine::Slider>(name);
        ASSERT_NE(slider, nullptr);
        engine::Vector3 corners[4];
        slider->track->GetWorldCorners(corners);
        const float x = corners[0].x + share * (corners[3].x - corners[0].x);
        h.TapScreen({x + 360.f, corners[0].y + 640.f});
    }
};

TEST_F(SettingsTest, TheMenuOpensItAndBackLeadsToTheMenu) {
    OpenFromMenu();
    ASSERT_EQ(ActiveScene(), SettingsScreen::kSceneName);
    EXPECT_EQ(Shown("settingsTitle"), "Settings");
    h.Click(*GameObject::Find("Back"));
    h.Step(3);
    EXPECT_EQ(ActiveScene(), "Menu");
    // The back key does the same.
    h.WaitUntilTouchable();
    h.Click(*GameObject::Find("SettingsButton"));
    h.Step(2);
    ASSERT_EQ(ActiveScene(), SettingsScreen::kSceneName);
    h.PressBack();
    h.Step(3);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_TRUE(h.DialogsAsked().empty()) << "the menu's quit question did not open";
}

// Over the paused level, the screen closes back onto it, by its control or
// the back key, and the level is neither left nor resumed.
TEST_F(SettingsTest, ThePauseWindowOpensItOverTheLevelAndClosingReturnsThere) {
    LevelLauncher::Open("1-2");
    h.Step(2);
    h.WaitUntilTouchable();
    auto* controller = GameObject::FindObjectOfType<GameLevelManager>();
    ASSERT_NE(controller, nullptr);
    h.Click(*GameObject::Find("PauseButton"));
    h.StepSeconds(0.5f);
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "the back key" : "the Back control");
        h.Click(*GameObject::Find("SettingsButton"));
        h.Step(2);
        ASSERT_EQ(engine::SceneManager::SceneCount(), 2);
        ASSERT_NE(GameObject::FindObjectOfType<SettingsScreen>(), nullptr);
        if (byKey) {
            h.PressBack();
        } else {
            h.WaitUntilTouchable();
            h.Click(*GameObject::Find("Back"));
        }
        h.Step(3);
        EXPECT_EQ(engine::SceneManager::SceneCount(), 1);
        EXPECT_EQ(GameObject::FindObjectOfType<SettingsScreen>(), nullptr);
        EXPECT_EQ(ActiveScene(), "Level");
        EXPECT_EQ(LM::LevelManager::CurrentLevel()->Args(), "1-2") << "still in the level";
        EXPECT_TRUE(controller->IsPaused());
        EXPECT_TRUE(GameObject::FindObjectOfType<PauseScreen>()->IsPaused());
        h.WaitUntilTouchable();
    }
}

TEST_F(SettingsTest, VolumesAreHeardAtOnceAndKeptWhenLetGo) {
    OpenFromMenu();
    auto& audio = engine::AudioSystem::Get();
    auto* music = GameManager::Instance()->MusicPlayer();
    ASSERT_TRUE(music->IsPlaying());
    h.Mixer().Clear();
    TapSlider("Music", 0.5f);
    EXPECT_NEAR(audio.GroupVolume(engine::AudioGroup::Music), 0.5f, 0.02f);
    EXPECT_NEAR(engine::Prefs::GetFloat(PlayerSettings::kMusicVolumeKey), 0.5f, 0.02f);
    bool heard = false;
    for (const auto& e : h.Mixer().Events())
        if (e.kind == engine::MixerEvent::Kind::Volume) heard |= std::abs(e.volume - music->volume() * 0.5f) < 0.02f;
    EXPECT_TRUE(heard) << "the music playing now changed";
    EXPECT_EQ(Shown("MusicValue"), "50%");

    // A drag is followed while it moves, kept once, and the effect sample plays at its volume.
    h.Mixer().Clear();
    engine::Vector3 corners[4];
    On<engine::Slider>("Effects")->track->GetWorldCorners(corners);
    const float y = corners[0].y + 640.f;
    h.DragScreen({corners[3].x + 360.f, y}, {corners[0].x + 360.f + 0.25f * (corners[3].x - corners[0].x), y}, 0.3f);
    EXPECT_NEAR(audio.GroupVolume(engine::AudioGroup::Effects), 0.25f, 0.03f);
    EXPECT_NEAR(engine::Prefs::GetFloat(PlayerSettings::kEffectsVolumeKey), 0.25f, 0.03f);
    auto starts = h.Mixer().Starts();
    ASSERT_EQ(starts.size(), 1u) << "one sample, when let go";
    EXPECT_NEAR(starts[0].volume, 0.25f, 0.03f);
}

// By keyboard: Up and Down walk the controls, Left and Right move the
// focused slider a step (kept as a let-go drag is) and leave the focus on it.
TEST_F(SettingsTest, ArrowsMoveAFocusedSliderAndWalkPastIt) {
    PlayerSettings::SetMusicVolume(0.5f);
    PlayerSettings::SetEffectsVolume(1.f);
    OpenFromMenu();
    auto& focus = engine::FocusNavigator::Get();
    auto* music = On<engine::Slider>("Music");
    auto* effects = On<engine::Slider>("Effects");
    ASSERT_TRUE(music && effects);
    auto focused = [&]() -> GameObject* { return focus.Focused() ? &focus.Focused()->FocusObject() : nullptr; };
    h.PressKey(engine::Key::Down);
    for (int i = 0; i < 4 && focused() != &music->gameObject(); ++i) h.PressKey(engine::Key::Down);
    ASSERT_EQ(focused(), &music->gameObject());
    h.PressKey(engine::Key::Right);
    EXPECT_EQ(focused(), &music->gameObject()) << "the focus stays on the slider";
    EXPECT_NEAR(music->value(), 0.6f, 1e-4f);
    EXPECT_NEAR(engine::Prefs::GetFloat(PlayerSettings::kMusicVolumeKey), 0.6f, 1e-4f);
    EXPECT_EQ(Shown("MusicValue"), "60%");
    h.PressKey(engine::Key::Left);
    h.PressKey(engine::Key::Left);
    EXPECT_NEAR(music->value(), 0.4f, 1e-4f);
    EXPECT_NEAR(engine::AudioSystem::Get().GroupVolume(engine::AudioGroup::Music), 0.4f, 1e-4f);
    h.PressKey(engine::Key::Down);
    ASSERT_EQ(focused(), &effects->gameObject());
    // At its end the arrow moves nothing, the focus included; the sample is still heard.
    h.Mixer().Clear();
    h.PressKey(engine::Key::Right);
    EXPECT_EQ(focused(), &effects->gameObject());
    EXPECT_NEAR(effects->value(), 1.f, 1e-6f);
    h.PressKey(engine::Key::Left);
    EXPECT_NEAR(engine::Prefs::GetFloat(PlayerSettings::kEffectsVolumeKey), 0.9f, 1e-4f);
    EXPECT_FALSE(h.Mixer().Starts().empty()) << "the effects sample plays at the new volume";
    h.PressKey(engine::Key::Up);
    EXPECT_EQ(focused(), &music->gameObject());
    EXPECT_NEAR(music->value(), 0.4f, 1e-4f) << "Up only moves the focus";
}

TEST_F(SettingsTest, TheLanguageChangesEveryTextAtOnceAndIsKept) {
    OpenFromMenu();
    h.Click(*GameObject::Find("Portuguese"));
    h.Step();
    EXPECT_EQ(engine::Localization::Instance()->CurrentLanguage(), "pt-BR");
    EXPECT_EQ(Shown("settingsTitle"), "Configura\u00e7\u00f5es");
    EXPECT_EQ(Shown("settingsBack"), "Voltar");
    EXPECT_TRUE(GameObject::Find("Portuguese")->transform().Find("Chosen")->gameObject().ActiveSelf());
    EXPECT_FALSE(GameObject::Find("English")->transform().Find("Chosen")->gameObject().ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetString(LanguageChoice::kPrefKey), "pt-BR");
    h.Click(*GameObject::Find("English"));
    h.Step();
    EXPECT_EQ(Shown("settingsTitle"), "Settings");
}

// Everything set on the screen is what the next start begins with.
TEST_F(SettingsTest, EverySettingIsReadAtTheNextStart) {
    OpenFromMenu();
    TapSlider("Music", 0.3f);
    TapSlider("Effects", 0.7f);
    h.Click(*GameObject::Find("Portuguese"));
    h.Click(*GameObject::Find("ReducedMotion"));
    h.Step();
    ASSERT_TRUE(engine::Motion::Reduced());
    EXPECT_EQ(engine::Prefs::GetString(PlayerSettings::kReducedMotionKey), "True");

    // A new run: the process's state and the world's audio start over.
    engine::DestroyImmediate(&GameManager::Instance()->gameObject());
    engine::DestroyImmediate(&engine::Localization::Instance()->gameObject());
    engine::Motion::SetReduced(false);
    engine::AudioSystem::Get().SetGroupVolume(engine::AudioGroup::Music, 1);
    engine::AudioSystem::Get().SetGroupVolume(engine::AudioGroup::Effects, 1);
    testing_support::RestartGame();
    h.LoadScene("Menu");
    h.Step(2);
    EXPECT_TRUE(engine::Motion::Reduced());
    EXPECT_NEAR(engine::AudioSystem::Get().GroupVolume(engine::AudioGroup::Music), 0.3f, 0.02f);
    EXPECT_NEAR(engine::AudioSystem::Get().GroupVolume(engine::AudioGroup::Effects), 0.7f, 0.02f);
    EXPECT_EQ(engine::Localization::Instance()->CurrentLanguage(), "pt-BR");
    h.LoadScene(SettingsScreen::kSceneName);
    h.Step(2);
    EXPECT_NEAR(On<engine::Slider>("Music")->value(), 0.3f, 0.02f);
    EXPECT_NEAR(On<engine::Slider>("Effects")->value(), 0.7f, 0.02f);
    EXPECT_TRUE(On<engine::Toggle>("ReducedMotion")->isOn());
}

// Without a stored choice the device's wish decides; the player's choice wins over it.
TEST_F(SettingsTest, ReducedMotionStartsFromTheDevicesWish) {
    for (auto wish : {std::optional<bool>{}, std::optional<bool>{true}, std::optional<bool>{false}}) {
        engine::Motion::SetSystemPreference(wish);
        EXPECT_EQ(PlayerSettings::ReducedMotion(), wish.value_or(false));
    }
    engine::Motion::SetSystemPreference(true);
    PlayerSettings::SetReducedMotion(false);
    EXPECT_FALSE(PlayerSettings::ReducedMotion());
    OpenFromMenu();
    EXPECT_FALSE(On<engine::Toggle>("ReducedMotion")->isOn());
    EXPECT_FALSE(engine::Motion::Reduced());
}

// Headless there is no window: the fullscreen row is hidden.
TEST_F(SettingsTest, FullscreenIsOfferedOnlyWithAWindow) {
    OpenFromMenu();
    EXPECT_FALSE(GameObject::Find("FullscreenRow")) << "hidden on the headless backend";
}

struct FakeWindow : engine::Backend {
    const char* Name() const override { return "fake"; }
    void SetFullscreen(bool on) override {
        ++calls;
        full = on;
    }
    bool Fullscreen() const override { return full; }
    bool full = false;
    int calls = 0;
};

// Fullscreen is the window's: the switch asks it, follows its own key
// (F11) while the screen is up, and a new run leaves the window as it
// opened (as the player last left it, by either way).
class SettingsWindowTest : public ::testing::Test, protected ShippedGame {
protected:
    // A run on a window that opens fullscreen or not.
    struct Run {
        explicit Run(bool opensFullscreen) {
            auto backend = std::make_unique<FakeWindow>();
            window = backend.get();
            window->full = opensFullscreen;
            world = std::make_unique<engine::World>(std::move(backend));
            RunStart::Begin(*world, SettingsScreen::kSceneName, "");
            Step(3);
        }
        void Step(int frames) {
            for (int i = 0; i < frames; ++i) world->Step(1.f / 60.f);
        }
        static engine::Toggle* Switch() {
            auto* obj = GameObject::Find("Fullscreen");
            return obj ? obj->GetComponent<engine::Toggle>() : nullptr;
        }
        FakeWindow* window = nullptr;
        std::unique_ptr<engine::World> world;
    };
};

TEST_F(SettingsWindowTest, TheSwitchAsksTheWindowAndFollowsItsOwnKey) {
    for (bool opensFullscreen : {false, true}) {
        SCOPED_TRACE(opensFullscreen);
        Run run(opensFullscreen);
        EXPECT_EQ(run.window->calls, 0) << "the run leaves the window as it opened";
        ASSERT_TRUE(GameObject::Find("FullscreenRow"));
        ASSERT_NE(Run::Switch(), nullptr);
        EXPECT_EQ(Run::Switch()->isOn(), opensFullscreen);
        // The switch asks the window.
        Run::Switch()->SetIsOn(!opensFullscreen);
        EXPECT_EQ(run.window->full, !opensFullscreen);
        EXPECT_EQ(run.window->calls, 1);
        // The window's own key: the switch shows it in the next frame, and asks nothing.
        run.window->full = opensFullscreen;
        run.Step(1);
        EXPECT_EQ(Run::Switch()->isOn(), opensFullscreen);
        EXPECT_EQ(run.window->calls, 1);
        EXPECT_EQ(PlayerSettings::Fullscreen(), opensFullscreen);
    }
}

// The switch turned on, then F11 off: the next start keeps the window as
// the key left it, not as the switch once said.
TEST_F(SettingsWindowTest, TheNextStartIsWhatThePlayerLastChoseEitherWay) {
    {
        Run run(false);
        Run::Switch()->SetIsOn(true);
        run.window->full = false;  // F11
        run.Step(1);
    }
    testing_support::RestartGame();
    Run next(false);  // the window opens as it was left
    EXPECT_EQ(next.window->calls, 0);
    EXPECT_FALSE(next.window->full);
    EXPECT_FALSE(Run::Switch()->isOn());
}

class ResetProgressTest : public SettingsTest {
protected:
    // A player some way into the game, with settings and keepsakes of every kind.
    void Play() {
        h.LoadScene("Menu");
        h.Step(2);
        for (const auto& group : LM::LevelManager::Config().Groups())
            for (const auto& level : group->Levels())
                if (level->Args() == "1-2" || level->Args() == "1-3") {
                    level->AddVariable("Stars", "3");
                    level->AddVariable(LM::LevelScore::kVariable, "2");
                    level->SetIsComplete(true);
                }
        UnlockWorld::Mark(2);
        LM::LevelManager::LevelProgress().Save();
        SaveManager::Instance().SaveVariable("kept", "keepsake");  // value, then name
        // Two daily puzzles won on the days before the one "today" is.
        ASSERT_TRUE(DailyRecord::RecordWin(kToday.Plus(-1), 3));
        ASSERT_TRUE(DailyRecord::RecordWin(kToday.Plus(-2), 2));
        ASSERT_EQ(DailyRecord::Streak(kToday), 2);
        ASSERT_TRUE(SaveManager::Instance().Commit());
        achievement = ServiceAchievementList::Shipped()->Achievements().at(0).Id;
        engine::Prefs::SetFloat(LocalGameClient::kAchievementKey + achievement, 100.f);
        engine::Prefs::SetString(std::string(LocalGameClient::kSaveKey) + "slot", "cloud");
        engine::Prefs::SetInt(MenuManager::kRatePreference, 1);
        PlayerSettings::SetMusicVolume(0.4f);
        PlayerSettings::SetReducedMotion(true);
        engine::Prefs::SetString(LanguageChoice::kPrefKey, "en-US");
        progress = SaveManager::Instance().LoadVariable(LM::LevelManager::LevelProgress().SaveKey());
        OpenFromMenu();
        h.Click(*GameObject::Find("ResetProgress"));
        h.Step(2);
    }
    static LM::LevelPtr Level(const std::string& args) {
        for (const auto& group : LM::LevelManager::Config().Groups())
            for (const auto& level : group->Levels())
                if (level->Args() == args) return level;
        return nullptr;
    }
    void ExpectSettingsAndKeepsakesKept() {
        EXPECT_EQ(SaveManager::Instance().LoadVariable("keepsake"), "kept");
        EXPECT_EQ(engine::Prefs::GetString(std::string(LocalGameClient::kSaveKey) + "slot"), "cloud");
        EXPECT_EQ(engine::Prefs::GetInt(MenuManager::kRatePreference), 1);
        EXPECT_NEAR(PlayerSettings::MusicVolume(), 0.4f, 1e-6f);
        EXPECT_TRUE(PlayerSettings::ReducedMotion());
        EXPECT_EQ(engine::Prefs::GetString(LanguageChoice::kPrefKey), "en-US");
        EXPECT_EQ(engine::Prefs::GetString(GameManager::kAudioPreference), "True");
    }
    std::string achievement, progress;
    const DailyDate kToday = *DailyDate::Parse("2027-01-02");
};

TEST_F(ResetProgressTest, CancellingTheQuestionChangesNothing) {
    Play();
    ASSERT_EQ(h.DialogsAsked().size(), 1u);
    EXPECT_EQ(h.DialogsAsked()[0]->title, "Reset progress?");
    ASSERT_TRUE(h.Dialogs().AnswerOpen(1));
    h.Step(2);
    EXPECT_EQ(h.DialogsAsked().size(), 1u) << "no notice either";
    EXPECT_EQ(SaveManager::Instance().LoadVariable(LM::LevelManager::LevelProgress().SaveKey()), progress);
    EXPECT_TRUE(Level("1-3")->IsComplete());
    EXPECT_EQ(LocalGameClient::StoredProgress(achievement), 100.f);
    EXPECT_EQ(DailyRecord::Stars(kToday.Plus(-1)), 3);
    EXPECT_EQ(DailyRecord::Streak(kToday), 2);
    ExpectSettingsAndKeepsakesKept();
    EXPECT_EQ(ActiveScene(), SettingsScreen::kSceneName);
}

TEST_F(ResetProgressTest, ConfirmingClearsTheProgressAloneAndSavesIt) {
    Play();
    ASSERT_TRUE(h.Dialogs().AnswerOpen(0));
    h.Step(2);
    ASSERT_EQ(h.DialogsAsked().size(), 2u);
    EXPECT_EQ(h.DialogsAsked()[1]->message, "Your progress has been reset.");
    for (const char* args : {"1-2", "1-3"}) {
        SCOPED_TRACE(args);
        EXPECT_FALSE(Level(args)->IsComplete());
        EXPECT_EQ(Level(args)->GetVariable("Stars"), std::nullopt);
        EXPECT_EQ(LM::LevelScore::Best(*Level(args)), std::nullopt);
    }
    EXPECT_FALSE(SaveManager::Instance().VariableExist(UnlockWorld::kKey));
    EXPECT_EQ(LocalGameClient::StoredProgress(achievement), 0.f);
    // The daily puzzles' days go with the progress: no stars, no days in a row.
    EXPECT_EQ(DailyRecord::Stars(kToday.Plus(-1)), std::nullopt);
    EXPECT_EQ(DailyRecord::Stars(kToday.Plus(-2)), std::nullopt);
    EXPECT_EQ(DailyRecord::Streak(kToday), 0);
    for (const std::string& name : SaveManager::Instance().Names())
        EXPECT_FALSE(DailyRecord::IsRecordKey(name)) << name;
    ExpectSettingsAndKeepsakesKept();

    // Committed: a new run reads the fresh progress, as a first start would.
    const std::string fresh = SaveManager::Instance().LoadVariable(LM::LevelManager::LevelProgress().SaveKey());
    testing_support::RestartGame();
    SaveManager::Instance().Init();
    LM::LevelManager::LevelProgress().Load();
    // Every level as the authored catalogue has it, as at a first start.
    const auto authored = LM::LevelConfig::FindActive();
    for (const auto& group : authored->Groups())
        for (const auto& level : group->Levels()) {
            SCOPED_TRACE(level->Name());
            LM::LevelPtr now = LM::LevelConfigExtension::FindLevelByID(LM::LevelManager::Config(), level->ID());
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(now->Lock(), level->Lock());
            EXPECT_EQ(now->IsComplete(), level->IsComplete());
            EXPECT_EQ(now->Variables(), level->Variables());
        }
    EXPECT_EQ(SaveManager::Instance().LoadVariable(LM::LevelManager::LevelProgress().SaveKey()), fresh);
    EXPECT_NE(fresh, progress);
    EXPECT_EQ(DailyRecord::Streak(kToday), 0) << "the next run too";
}

// Over a level, a reset leads to the menu: the paused level's progress is gone.
TEST_F(ResetProgressTest, AResetOverAPausedLevelLeadsToTheMenu) {
    LevelLauncher::Open("1-2");
    h.Step(2);
    h.WaitUntilTouchable();
    h.Click(*GameObject::Find("PauseButton"));
    h.StepSeconds(0.5f);
    h.Click(*GameObject::Find("SettingsButton"));
    h.Step(2);
    h.WaitUntilTouchable();
    h.Click(*GameObject::Find("ResetProgress"));
    h.Step(2);
    ASSERT_TRUE(h.Dialogs().AnswerOpen(0));
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "Level") << "the notice is read first";
    ASSERT_TRUE(h.Dialogs().AnswerOpen(0));
    h.Step(3);
    EXPECT_EQ(engine::SceneManager::SceneCount(), 1);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_EQ(GameManager::Instance()->MusicPlayer()->volume(), 1.f) << "no longer lowered for the pause";
}

}  // namespace
