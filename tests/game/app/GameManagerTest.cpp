/*
 * Checks how the game manager keeps the audio setting in the preferences, drives one looping music
 * source, and changes scenes with or without committing the save. The fixture resets the game's
 * state around each test and registers empty scenes, and a test then calls MakeManager to build
 * the manager by hand. Preferences a test depends on have to be stored before MakeManager, because
 * the manager acts on them as soon as it is activated. Restarts are told from mere unmuting by
 * counting the start events the harness's mixer has recorded.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "game/app/GameManager.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/save/SaveManager.h"
#include "tests/support/GameReset.h"

using engine::HeadlessMixer;
using engine::MixerEvent;
using engine::Prefs;
using Tarn::LevelManager::LevelManager;

namespace {

// ChangeScene takes a level's id like these two, not a scene name; the level manager maps it to
// the scene that is loaded.
constexpr const char* kLevelSelectId = "faf0cd70-c382-472e-a7de-cfef16e33048";
constexpr const char* kMenuId = "6867fb6f-74fc-4221-9d04-fe32682be65c";

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetGameState();
        music = engine::AudioClip::Make("music-a", 30);
        // The builders add nothing, so a scene change cannot bring a second manager or audio
        // source into a test.
        engine::SceneManager::Register("GmEmpty", [](engine::Scene&) {});
        engine::SceneManager::Register("LevelSelect", [](engine::Scene&) {});
        engine::SceneManager::Register("Menu", [](engine::Scene&) {});
        h.LoadScene("GmEmpty");
    }
    void TearDown() override { testing_support::ResetGameState(); }

    GameManager* MakeManager(bool resetSave = false) {
        auto* obj = engine::GameObject::Create("GameManager");
        // The source gets its clip and loop flag before the manager exists, so both are in place
        // when the manager starts the music.
        source = obj->AddComponent<engine::AudioSource>();
        source->SetLoop(true);
        source->SetClip(music);
        // Fields are authored before the object is created.
        obj->SetActive(false);
        auto* gm = obj->AddComponent<GameManager>();
        gm->ResetSave = resetSave;
        // Activation sets the manager going, with ResetSave already decided; the effects are there
        // when this returns, so tests check them without stepping a frame.
        obj->SetActive(true);
        return gm;
    }
    // Counts the starts of one clip since the harness began. The count only grows, so a value
    // still at 1 after later calls proves that nothing restarted.
    size_t Starts(const std::string& clip) {
        // Held in a local so that begin and end come from the same list.
        auto s = h.Mixer().Starts();
        return static_cast<size_t>(std::count_if(s.begin(), s.end(), [&](auto& e) { return e.clip == clip; }));
    }

    engine::testing::Harness h;
    std::shared_ptr<engine::AudioClip> music;
    // Belongs to the manager's object and is set anew by each MakeManager; it is null before the
    // first call and must not be used once that object is destroyed.
    engine::AudioSource* source = nullptr;
};

// Nothing is stored beforehand, so the "True" found here is the default the manager wrote back
// itself.
TEST_F(GameManagerTest, FirstStartStoresSoundOnAndPlaysTheMusic) {
    MakeManager();
    EXPECT_EQ(Prefs::GetString(GameManager::kAudioPreference), "True");
    EXPECT_TRUE(GameManager::IsAudioEnabled());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->mute());
    EXPECT_EQ(Starts("music-a"), 1u);
}

TEST_F(GameManagerTest, StoredSettingIsReadInAnyLetterCase) {
    struct Case {
        const char* stored;
        bool enabled;
        const char* after;
    };
    // Readable text keeps its own letters, so "TRUE" switches the sound on and stays "TRUE". Text
    // that is neither true nor false counts as on and is replaced: "maybe" becomes "True".
    for (Case c : {Case{"False", false, "False"}, Case{"false", false, "false"}, Case{"TRUE", true, "TRUE"},
                   Case{"maybe", true, "True"}, Case{"", true, "True"}}) {
        SCOPED_TRACE(c.stored);
        Prefs::SetString(GameManager::kAudioPreference, c.stored);
        auto* gm = MakeManager();
        EXPECT_EQ(GameManager::IsAudioEnabled(), c.enabled);
        EXPECT_EQ(source->mute(), !c.enabled);
        EXPECT_TRUE(source->IsPlaying()) << "muted music still runs";
        EXPECT_EQ(Prefs::GetString(GameManager::kAudioPreference), c.after);
        // Destroyed at once, so the next round's manager is made afresh and reads the next stored
        // text.
        engine::DestroyImmediate(&gm->gameObject());
    }
}

TEST_F(GameManagerTest, SwitchingAudioMutesWithoutStoppingAndStoresTheSetting) {
    MakeManager();
    h.Step(30);
    GameManager::ChangeAudioEnabled(false);
    EXPECT_EQ(Prefs::GetString(GameManager::kAudioPreference), "False");
    EXPECT_TRUE(source->mute());
    float mutedAt = source->time();
    h.Step(30);
    EXPECT_GT(source->time(), mutedAt) << "the music keeps running silently";
    GameManager::ChangeAudioEnabled(true);
    EXPECT_EQ(Prefs::GetString(GameManager::kAudioPreference), "True");
    EXPECT_FALSE(source->mute());
    EXPECT_EQ(Starts("music-a"), 1u) << "heard again from where it is, not restarted";
}

TEST_F(GameManagerTest, ChangeAudioRestartsOnlyForAnotherClip) {
    MakeManager();
    h.Step(10);
    // The clip already playing is asked for again, which must leave it running.
    GameManager::ChangeAudio(music);
    EXPECT_EQ(Starts("music-a"), 1u);
    auto other = engine::AudioClip::Make("music-b", 20);
    GameManager::ChangeAudio(other);
    EXPECT_EQ(Starts("music-b"), 1u);
    EXPECT_EQ(source->clip(), other);
    // Ten frames of the first clip have played, so a time of zero shows the new one starts from
    // its beginning. No frame is stepped in between, hence the small tolerance.
    EXPECT_NEAR(source->time(), 0, 1e-6);
    GameManager::ChangeAudioVolume(0.2f);
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);
}

TEST_F(GameManagerTest, ResetSaveErasesEveryPreferenceFirst) {
    Prefs::SetString("rateme", "yes");
    Prefs::SetString(GameManager::kAudioPreference, "False");
    // The order matters: erasing comes before the setting is read. Read first, the stored "False"
    // would have left the sound off.
    MakeManager(true);
    EXPECT_FALSE(Prefs::HasKey("rateme"));
    EXPECT_TRUE(GameManager::IsAudioEnabled());
    EXPECT_EQ(Prefs::GetString(GameManager::kAudioPreference), "True");
}

TEST_F(GameManagerTest, ManagerSurvivesSceneChangesAndIsFoundAgain) {
    auto* gm = MakeManager();
    EXPECT_EQ(GameManager::Instance(), gm);
    // The Menu scene registered here is empty, so the manager found afterwards can only be the one
    // that was carried over.
    h.LoadScene("Menu");
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(GameManagerTest, ChangeSceneCommitsOnlyWhenAsked) {
    MakeManager();
    SaveManager::Instance().Init();
    SaveManager::Instance().SaveVariable("unlockWorld", "-1");

    GameManager::ChangeScene(kLevelSelectId, false);
    // A committed save is a single preference under fileName, so the key's presence tells whether
    // a commit took place.
    EXPECT_FALSE(Prefs::HasKey(SaveManager::Instance().fileName)) << "no commit";
    EXPECT_EQ(LevelManager::CurrentLevel()->ID(), kLevelSelectId) << "the load names its level at once";
    // The current level changes inside the call, but the scene itself is only there after the
    // following frames.
    h.Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "LevelSelect");

    GameManager::ChangeScene(kMenuId, true);
    EXPECT_TRUE(Prefs::HasKey(SaveManager::Instance().fileName)) << "committed before the load";
    h.Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Menu");

    // Removes the save committed above, so the key could only come back through a commit made by
    // the reload.
    Prefs::DeleteKey(SaveManager::Instance().fileName);
    GameManager::ReloadLevel();
    EXPECT_FALSE(Prefs::HasKey(SaveManager::Instance().fileName)) << "reload does not commit";
    EXPECT_EQ(LevelManager::CurrentLevel()->ID(), kMenuId);
}

TEST_F(GameManagerTest, WithoutAManagerTheAudioSettingIsAMissingReference) {
    EXPECT_EQ(GameManager::Instance(), nullptr);
    // The static call throws when there is no manager to ask, rather than answering with a
    // default.
    EXPECT_THROW(GameManager::IsAudioEnabled(), engine::MissingReference);
}

}  // namespace
