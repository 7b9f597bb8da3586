/*
 * Tests the small play scripts one by one on a bare scene: the sound effect player, the wait at a
 * level's end, the editor's move counter and cell grid, and the particle starter. The fixture
 * resets the shared game state, registers empty scenes and builds a game manager and an effect
 * player with named clips. A test then adds its script, calls it or steps the harness frame by
 * frame, and reads the outcome from the mixer's events, the log, the active scene or the script's
 * fields. Scripts that need their fields on waking are set up on an inactive object, which is
 * switched on last.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "game/app/GameManager.h"
#include "game/board/Grid.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/play/EditorManager.h"
#include "game/play/EditorPopUp.h"
#include "game/play/EndLevelManager.h"
#include "game/play/ParticleGrab.h"
#include "game/play/SFXManager.h"
#include "tests/support/GameReset.h"

using engine::GameObject;
using Tarn::LevelManager::LevelManager;

namespace {

class PlayScriptsTest : public ::testing::Test {
protected:
    // The reset comes first, so that what is registered and created here is not wiped by it.
    void SetUp() override {
        testing_support::ResetGameState();
        engine::SceneManager::Register("PlayEmpty", [](engine::Scene&) {});
        engine::SceneManager::Register("LevelSelect", [](engine::Scene&) {});
        h.LoadScene("PlayEmpty");
        auto* gmObj = GameObject::Create("GameManager");
        gmObj->AddComponent<engine::AudioSource>();
        gmObj->AddComponent<GameManager>();

        auto* obj = GameObject::Create(SFXManager::kObjectName);
        obj->AddComponent<engine::AudioSource>();
        sfx = obj->AddComponent<SFXManager>();
        // Each clip is named after its slot, so a mixer event tells which slot was played: slot 3
        // gives "fx3".
        for (int i = 0; i < SFXManager::kSlots; ++i)
            sfx->audioClips[static_cast<size_t>(i)] = engine::AudioClip::Make("fx" + std::to_string(i), 1.f);
        // Drops whatever the set-up caused, so tests count only their own sounds.
        h.Mixer().Clear();
    }
    // Needed after the audio test above all, which ends with audio switched off and does not
    // switch it back on.
    void TearDown() override { testing_support::ResetGameState(); }
    engine::testing::Harness h;
    SFXManager* sfx = nullptr;
};

TEST_F(PlayScriptsTest, EffectsPlayOneAtATimeAndNotWithAudioOff) {
    sfx->PlaySFX(1);
    // Just one frame passes, while fx1 lasts a second, so the Stop found below is a cut and not
    // the clip's natural end.
    h.Step();
    sfx->PlaySFX(3);
    auto starts = h.Mixer().Starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].clip, "fx1");
    EXPECT_EQ(starts[1].clip, "fx3");
    bool firstCut = false;
    // Matched by voice, since that ties the Stop to the very start that came first.
    for (auto& e : h.Mixer().Events())
        if (e.kind == engine::MixerEvent::Kind::Stop && e.voice == starts[0].voice) firstCut = true;
    EXPECT_TRUE(firstCut) << "the second effect cuts off the first";

    GameManager::ChangeAudioEnabled(false);
    // Removes the two earlier starts, so the empty list speaks for slot 2 alone.
    h.Mixer().Clear();
    sfx->PlaySFX(2);
    EXPECT_TRUE(h.Mixer().Starts().empty());
}

TEST_F(PlayScriptsTest, EffectOutsideTheSlotsIsAContentError) {
    // One index past the slots and one below them: neither starts a sound. The log is checked for
    // 11 only.
    sfx->PlaySFX(11);
    sfx->PlaySFX(-1);
    EXPECT_TRUE(h.Mixer().Starts().empty());
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "no sound effect slot 11"));
}

TEST_F(PlayScriptsTest, EndLevelManagerWithTempoZeroMovesOnAfterOneFrame) {
    auto* obj = GameObject::Create("End");
    // Kept inactive until Tempo and the target ID are set, so the script cannot start with its
    // defaults.
    obj->SetActive(false);
    auto* end = obj->AddComponent<EndLevelManager>();
    end->Tempo = 0;
    end->LevelSelectID = "faf0cd70-c382-472e-a7de-cfef16e33048";
    obj->SetActive(true);
    h.Step();  // starts, waits
    // The manager may not exist yet, or may have no current level, so both are checked before the
    // ID is read.
    EXPECT_FALSE(LevelManager::Exists() && LevelManager::CurrentLevel() &&
                 LevelManager::CurrentLevel()->ID() == end->LevelSelectID);
    h.Step();  // the wait is over: the load starts
    ASSERT_TRUE(LevelManager::CurrentLevel());
    EXPECT_EQ(LevelManager::CurrentLevel()->ID(), "faf0cd70-c382-472e-a7de-cfef16e33048");
    // The current level changes when the load starts; the active scene follows a frame later.
    h.Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "LevelSelect");
}

TEST_F(PlayScriptsTest, EditorPopUpCountsButNeverBelowZeroFromZero) {
    auto* obj = GameObject::CreateUI("PopUp");
    auto* popup = obj->AddComponent<EditorPopUp>();
    popup->MovesText = obj->AddComponent<engine::Text>();
    struct Step {
        int change;
        int moves;
        const char* shown;
    };
    // The steps build on each other, so their order matters. At 0, -1 changes neither count nor
    // text; then 0 + 1 = 1, 1 + 2 = 3 and 3 - 5 = -2, as a drop from above zero may pass it.
    for (Step s : {Step{-1, 0, ""}, Step{1, 1, "1"}, Step{2, 3, "3"}, Step{-5, -2, "-2"}}) {
        popup->ChangeMoves(s.change);
        EXPECT_EQ(popup->Moves, s.moves) << s.change;
        EXPECT_EQ(popup->MovesText->text, s.shown) << s.change;
    }
    popup->ShowPopUp();
    EXPECT_EQ(popup->Moves, 0);
    EXPECT_EQ(popup->MovesText->text, "-2") << "the text waits for the next change";
}

TEST_F(PlayScriptsTest, EditorManagerTakesItsCellsRowByRow) {
    auto* layout = GameObject::Create("Layout");
    for (int r = 0; r < 4; ++r) {
        auto* row = GameObject::Create("Row" + std::to_string(r), &layout->transform());
        for (int c = 0; c < 4; ++c)
            GameObject::Create("Cell" + std::to_string(r) + std::to_string(c), &row->transform());
    }
    auto* obj = GameObject::Create("Editor");
    obj->SetActive(false);
    auto* editor = obj->AddComponent<EditorManager>();
    editor->GridObject = &layout->transform();
    // Switching the object on sets the instance and builds the grid at once; no frame is stepped
    // before the checks.
    obj->SetActive(true);
    EXPECT_EQ(EditorManager::Instance(), editor);
    ASSERT_NE(editor->Grid(), nullptr);
    // The index is row * 4 + column: 5 is row 1, column 1, and 15 is row 3, column 3.
    EXPECT_EQ(editor->Grid()->Cells[5]->gameObject().Name(), "Cell11");
    EXPECT_EQ(editor->Grid()->Cells[15]->gameObject().Name(), "Cell33");
}

TEST_F(PlayScriptsTest, ParticleGrabPlaysTheNamedChildren) {
    auto* root = GameObject::Create("Effects");
    auto* grab = root->AddComponent<ParticleGrab>();
    auto* gruda = GameObject::Create("ParticulaGruda", &root->transform())->AddComponent<engine::ParticleSystem>();
    // One particle system sits directly under the root and the other a level deeper, so both
    // depths of lookup are covered.
    auto* mao = GameObject::Create("Mao", &root->transform());
    auto* clique = GameObject::Create("PartClique", &mao->transform())->AddComponent<engine::ParticleSystem>();
    grab->playGrudaParticle();
    grab->playClickParticle();
    EXPECT_TRUE(gruda->IsPlaying());
    EXPECT_TRUE(clique->IsPlaying());
    // No "Bomba" child was created, so the call logs the path it looked for and the test carries
    // on.
    grab->playBombParticle();
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "no particle system at 'Bomba/PartBomba'"));
}

}  // namespace
