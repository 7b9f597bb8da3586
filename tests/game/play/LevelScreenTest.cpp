// What the real Level scene shows and plays around the board: the level's
// number, its world's music and background, the link effects after a move,
// the board's touch after a loss, and where the pause window's controls lead.
#include "tests/game/play/LevelFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/board/BoardGeometry.h"
#include "game/play/PauseScreen.h"

namespace level_test {
namespace {

using engine::GameObject;

// The helpers search the live scene on each call and keep nothing, so what PauseControl returns
// belongs to the scene open at that moment and must be looked up again after a load.
class LevelScreenTest : public LevelFixture {
protected:
    // Walks down from the pause screen to "Panel", then "Card", then the named control. A missing
    // step gives null instead of a crash, which is why callers assert the result before they click
    // it.
    static engine::Transform* PauseControl(const char* name) {
        auto* pause = GameObject::FindObjectOfType<PauseScreen>();
        auto* panel = pause ? pause->transform().Find("Panel") : nullptr;
        auto* card = panel ? panel->Find("Card") : nullptr;
        return card ? card->Find(name) : nullptr;
    }
    // Only scene roots named "LinkEffect" are found; an effect placed under a parent would go
    // uncounted.
    static std::vector<engine::Vector3> LinkEffects() {
        std::vector<engine::Vector3> at;
        for (auto* root : engine::World::Current().AllRoots())
            if (root->Name() == "LinkEffect") at.push_back(root->transform().Position());
        return at;
    }
};

TEST_F(LevelScreenTest, TheLevelNumberCountsTheLevelsOfEarlierWorlds) {
    struct Case {
        const char* id;
        const char* shown;
    };
    // World 1 has three levels: world 2's first is the fourth.
    for (Case c : {Case{"L11", "1"}, Case{"L13", "3"}, Case{"L21", "4"}}) {
        SCOPED_TRACE(c.id);
        Open(c.id);
        ASSERT_NE(Controller(), nullptr);
        EXPECT_EQ(Controller()->LevelUI->text, c.shown);
    }
}

TEST_F(LevelScreenTest, ALevelPlaysItsWorldsMusicOverItsWorldsBackground) {
    struct Case {
        const char* id;
        const char* music;
        const char* background;
    };
    // Both cases share one test body, so the second opens after world 1's clip has been playing,
    // and the names show that clip and background were both replaced.
    for (Case c : {Case{"L11", "Cenario/Musicas/Musica2", "Cenario/Backgrounds/Fase2"},
                   Case{"L21", "Cenario/Musicas/Musica3", "Cenario/Backgrounds/Fase3"}}) {
        SCOPED_TRACE(c.id);
        Open(c.id);
        ASSERT_NE(Controller(), nullptr);
        auto* music = GameManager::Instance()->MusicPlayer();
        ASSERT_NE(music->clip(), nullptr);
        EXPECT_EQ(music->clip()->Name(), c.music);
        EXPECT_TRUE(music->IsPlaying());
        ASSERT_NE(Controller()->Background->sprite, nullptr);
        EXPECT_EQ(Controller()->Background->sprite->Name(), c.background);
    }
}

TEST_F(LevelScreenTest, AMoveThatLinksShowsTheLinkEffectOnTheJoint) {
    // The tap links (1, 2) to (1, 1); the pair on the last line never links,
    // so the board stays unsolved and no celebration adds sparks of its own.
    WriteLevels(R"(<Level id="1-1"><moves>10</moves><grid>0, 0, 0, 0 | 0, 0-1-0-0-0, 1-0-1-0-0, 0 | )"
                R"(0, 0, 0, 1-0-0-0-0 | 0-6-0-0-0, 0-0-0-7-0, 0, 0</grid></Level>)");
    Open("L11");
    ASSERT_NE(Controller(), nullptr);
    // Nothing may be there before the tap, or the polling below would take an old effect for the
    // new one.
    ASSERT_TRUE(LinkEffects().empty());
    const engine::Vector3 fixed = Fixed()->transform().Position();
    const engine::Vector3 turning = Turning()->transform().Position();
    h.Tap(turning);
    std::vector<engine::Vector3> shown;
    // Polls frame by frame because the effect does not come at once with the tap, and stops at the
    // first frame that has one. If 40 frames pass without any, the list stays empty and the size
    // check fails.
    for (int frame = 0; frame < 40 && shown.empty(); ++frame) {
        h.Step();
        shown = LinkEffects();
    }
    EXPECT_EQ(CounterText(), "17") << "the move is counted";
    EXPECT_FALSE(Controller()->IsFinished());
    ASSERT_EQ(shown.size(), 1u) << "one effect for the one linked side";
    // The pieces are neighbours, so their shared side lies halfway between the centres: with
    // centres at x = 0 and x = 2 the effect belongs at x = 1. Both positions were read before the
    // tap.
    const engine::Vector3 joint = (fixed + turning) * 0.5f;
    EXPECT_NEAR(shown[0].x, joint.x, 1e-3f);
    EXPECT_NEAR(shown[0].y, joint.y, 1e-3f);

    // A move that links nothing shows none.
    h.StepSeconds(2);
    // The first effect must have gone by now, or the last check would find it again.
    ASSERT_TRUE(LinkEffects().empty());
    TapPiece(PieceAt(2, 3));  // a blank piece
    // The drop from 17 to 16 proves the tap reached the piece, so the empty list means no link and
    // not a missed tap.
    EXPECT_EQ(CounterText(), "16");
    EXPECT_TRUE(LinkEffects().empty());
}

TEST_F(LevelScreenTest, ALossSwitchesTheBoardsTouchOff) {
    Open("L12");
    ASSERT_NE(Controller(), nullptr);
    // Touch has to be on beforehand, otherwise finding it off at the end would prove nothing about
    // the loss.
    ASSERT_TRUE(Controller()->Camera2D->InputLayerEnabled());
    IdleMoves(8);
    ASSERT_TRUE(Controller()->IsFinished());
    EXPECT_FALSE(Controller()->Camera2D->InputLayerEnabled());
}

TEST_F(LevelScreenTest, ThePauseWindowsRestartOpensTheLevelAfreshAndMenuTheMenu) {
    Open("L11");
    // One move spent makes the counter differ from its opening value, so the 18 after the restart
    // shows a real reset.
    TapPiece(PieceAt(3, 3));
    ASSERT_EQ(CounterText(), "17");
    // This pointer is used across both scene changes, so the test relies on the music player
    // outliving the Level scene.
    auto* music = GameManager::Instance()->MusicPlayer();

    auto* pauseButton = GameObject::Find("PauseButton");
    ASSERT_NE(pauseButton, nullptr);
    h.Click(*pauseButton);
    // Pausing lowers the music to 0.2. Each way out of the window has to bring it back to 1.0, or
    // the next scene would play too quietly.
    ASSERT_FLOAT_EQ(music->volume(), 0.2f);
    auto* restart = PauseControl("Restart");
    ASSERT_NE(restart, nullptr);
    h.Click(restart->gameObject());
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "Level");
    EXPECT_EQ(LM::LevelManager::CurrentLevel()->ID(), "L11");
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(CounterText(), "18") << "afresh";
    EXPECT_FALSE(Controller()->IsPaused());
    // The restart built a new scene, so the pause screen and the button are looked up again and
    // not reused from before.
    auto* pause = GameObject::FindObjectOfType<PauseScreen>();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);

    h.WaitUntilTouchable();  // a new scene takes presses after a moment
    pauseButton = GameObject::Find("PauseButton");
    ASSERT_NE(pauseButton, nullptr);
    h.Click(*pauseButton);
    ASSERT_TRUE(pause->IsPaused());
    auto* menu = PauseControl("Menu");
    ASSERT_NE(menu, nullptr);
    h.Click(menu->gameObject());
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "Menu");
    // The level manager's current level has to move together with the active scene, so both are
    // checked.
    EXPECT_EQ(LM::LevelManager::CurrentLevel()->ID(), "M");
    EXPECT_FLOAT_EQ(music->volume(), 1.0f) << "the menu plays at full volume";
}

}  // namespace
}  // namespace level_test
