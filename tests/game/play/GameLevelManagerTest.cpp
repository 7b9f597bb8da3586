// The level play controller on the real Level scene: moves, stars, win and
// loss, saving, the way on, the back key, pause, audio and broken levels.
#include "tests/game/play/LevelFixture.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/achievements/AchievementConfig.h"
#include "game/achievements/AchievementManager.h"
#include "game/achievements/MobileAchievement.h"
#include "game/board/IPausable.h"
#include "game/levelmanager/UnlockWorld.h"
#include "game/play/PauseScreen.h"
#include "game/services/EditorService.h"
#include "game/services/GameService.h"
#include "game/widgets/BoardCelebration.h"
#include "game/widgets/EndWindowAnimation.h"
#include "game/widgets/StarAnimation.h"

namespace level_test {
namespace {

using engine::GameObject;

// Plays levels on the real Level scene through the harness `h` and checks what the controller, the
// end window, the saved progress and the achievements make of it. A typical test opens a catalogue
// level, spends moves that leave the board unsolved with IdleMoves, taps the turning piece to
// solve it, then reads the result. Leaving a level ends with a few steps, because the new scene
// becomes active some frames after it is asked for. The second half swaps the achievements for
// probes that note the state of the game at each event, which pins the order of the steps of a
// win. Level progress and stored variables outlive a single Open, so loops that reopen a level set
// or clear them first.
class GameLevelManagerTest : public LevelFixture {};

// Star rule: solved on interaction k of a level with par `par`.
struct StarCase {
    const char* level;  // catalogue ID
    // The moves written in the level; the player gets eight more than this.
    int par;
    int interaction;  // the solving one
    // The score expected in the catalogue's "Stars" variable after the win.
    int stars;
};

// The score follows CurrentMoves, which still counts the winning move. L11 starts with 10 + 8 =
// 18: solved on interaction 10 it has 18 - 10 + 1 = 9 left and earns three stars, on 11 or 12 it
// has 8 or 7 and earns two, on 13 it has 6 and earns one. L12 has par 0 and starts with 8, so even
// its first tap earns two.
TEST_F(GameLevelManagerTest, StarsFollowTheMovesLeftWhenTheBoardIsSolved) {
    for (StarCase c :
         {StarCase{"L11", 10, 1, 3}, StarCase{"L11", 10, 10, 3}, StarCase{"L11", 10, 11, 2}, StarCase{"L11", 10, 12, 2},
          StarCase{"L11", 10, 13, 1}, StarCase{"L11", 10, 18, 1}, StarCase{"L12", 0, 1, 2}, StarCase{"L12", 0, 8, 1}}) {
        SCOPED_TRACE(std::string(c.level) + " solved on interaction " + std::to_string(c.interaction));
        // The loop reopens L11 and a better stored score is kept, so without this the three stars
        // of the first case would hide the lower scores after it.
        Catalogue(c.level)->RemoveVariable(GameLevelManager::kStarsVariable);
        Open(c.level);
        const int allowance = c.par + 8;
        EXPECT_EQ(Controller()->DefaultMoves(), allowance);
        EXPECT_EQ(CounterText(), std::to_string(allowance));
        // One interaction fewer than the case asks for, so that the tap on the turning piece is
        // the solving one.
        IdleMoves(c.interaction - 1);
        EXPECT_FALSE(Controller()->IsFinished());
        TapPiece(Turning());

        EXPECT_TRUE(Controller()->IsFinished());
        EXPECT_TRUE(EndWindowShown());
        EXPECT_EQ(CounterText(), std::to_string(allowance - c.interaction))
            << "the counter drops for every interaction";
        // The label and the controller's count part by one on a win: solving L11 on interaction 1
        // shows 17 while CurrentMoves stays 18.
        EXPECT_EQ(Controller()->CurrentMoves(), allowance - c.interaction + 1) << "the winning one is not spent";
        EXPECT_EQ(Catalogue(c.level)->GetVariable(GameLevelManager::kStarsVariable), std::to_string(c.stars));
        EXPECT_TRUE(Catalogue(c.level)->IsComplete());
        // Sounds 6, 7 and 8 go with one, two and three stars; the loss test below expects sound 10
        // instead.
        EXPECT_TRUE(Played(5 + c.stars)) << "the win sound of that score";
        EXPECT_FALSE(Controller()->Camera2D->InputLayerEnabled()) << "the board takes no more touches";
        EXPECT_TRUE(Controller()->GameGrid->PlayEnded()) << "nothing on the board acts any more";
    }
}

// L11 has 18 moves, so 17 idle ones leave a single move and the level still open. The eighteenth
// ends it, and here the last move is spent in both counts, unlike the winning move of a solved
// board.
TEST_F(GameLevelManagerTest, TheLastMoveWithoutASolutionLosesAndSavesNothing) {
    Open("L11");
    IdleMoves(17);
    EXPECT_FALSE(Controller()->IsFinished());
    EXPECT_EQ(CounterText(), "1");
    IdleMoves(1);

    EXPECT_TRUE(Controller()->IsFinished());
    EXPECT_EQ(Controller()->CurrentMoves(), 0);
    EXPECT_EQ(CounterText(), "0");
    EXPECT_TRUE(EndWindowShown());
    EXPECT_FALSE(Controller()->VictoryWindow->NextButton->ActiveSelf()) << "no way on after a loss";
    EXPECT_EQ(Controller()->VictoryWindow->VictoryText->text, "Out of moves");
    EXPECT_TRUE(Played(10));
    EXPECT_TRUE(Controller()->GameGrid->PlayEnded()) << "nothing on the board acts behind the window";
    for (int win : {6, 7, 8}) EXPECT_FALSE(Played(win));
    // Stars appear half a second apart, so two seconds would be enough for all three to show if a
    // loss revealed them.
    h.StepSeconds(2);
    for (auto& star : Controller()->VictoryWindow->Stars)
        EXPECT_EQ(star->TriggerCount(VictoryWindow::kStartTrigger), 0);
    EXPECT_FALSE(Catalogue("L11")->IsComplete());
    EXPECT_FALSE(Catalogue("L11")->GetVariable(GameLevelManager::kStarsVariable));
    // Looks for the whole store under its file name and not just for the level's entry, so a
    // commit of anything at all would fail here.
    EXPECT_FALSE(engine::Prefs::HasKey(SaveManager::Instance().fileName)) << "nothing was committed";
}

// Twelve idle moves make the win come on interaction 13, worth one star, which must not replace
// the stored three; a win on the first tap earns three and leaves "3" as well. In both cases the
// level still becomes complete.
TEST_F(GameLevelManagerTest, ABetterStoredScoreStaysAndAnEqualOneIsStoredAgain) {
    struct Case {
        int idle;          // idle moves before the solving tap
        const char* kept;  // "Stars" afterwards, the stored score being "3"
    };
    for (Case c : {Case{12, "3"}, Case{0, "3"}}) {
        Catalogue("L11")->AddVariable(GameLevelManager::kStarsVariable, "3");
        Open("L11");
        IdleMoves(c.idle);
        TapPiece(Turning());
        EXPECT_EQ(Catalogue("L11")->GetVariable(GameLevelManager::kStarsVariable), c.kept);
        EXPECT_TRUE(Catalogue("L11")->IsComplete());
    }
    // Text that is not a whole number counts as worse than a real score: "3x" must not be read as
    // 3, or the two stars earned on interaction 12 would be thrown away.
    for (const char* worse : {"1", "many", "3x"}) {
        Catalogue("L11")->AddVariable(GameLevelManager::kStarsVariable, worse);
        Open("L11");
        IdleMoves(11);
        TapPiece(Turning());
        EXPECT_EQ(Catalogue("L11")->GetVariable(GameLevelManager::kStarsVariable), "2")
            << "a better score replaces " << worse;
    }
}

TEST_F(GameLevelManagerTest, AWinCommitsTheProgress) {
    Open("L11");
    TapPiece(Turning());
    // Looks for the level's ID and the variable's name inside the committed text, so the test does
    // not depend on how the progress is laid out.
    std::string stored = CommittedValue(ProgressKey());
    EXPECT_NE(stored.find("L11"), std::string::npos) << stored;
    EXPECT_NE(stored.find("Stars"), std::string::npos) << stored;
}

// The second tap lands while the first turn is still running, so its interaction finishes after
// the board is solved. The label must stop at 18 - 1 = 17, and the 30 later moves, more than the
// level ever had, must bring neither a loss nor a second opening of the window.
TEST_F(GameLevelManagerTest, InteractionsFinishingAfterTheEndAreIgnored) {
    Open("L11");
    // The blank piece is still turning when the tap before it solves the board.
    h.Tap(Turning()->transform().Position());
    h.Tap(PieceAt(3, 3)->transform().Position());
    h.StepSeconds(0.6f);
    EXPECT_TRUE(Controller()->IsFinished());
    EXPECT_EQ(CounterText(), "17") << "only the solving interaction counted";
    EXPECT_EQ(Controller()->CurrentMoves(), 18);

    // Late interactions up to the last move: no loss after the win, no second window.
    IdleMoves(30);
    EXPECT_EQ(CounterText(), "17");
    EXPECT_EQ(Controller()->VictoryWindow->GetComponent<engine::Animator>()->TriggerCount(VictoryWindow::kStartTrigger),
              1);
    EXPECT_TRUE(Controller()->VictoryWindow->NextButton->ActiveSelf());
    EXPECT_FALSE(Played(10));
}

TEST_F(GameLevelManagerTest, StarsAreRevealedHalfASecondApart) {
    Open("L11");
    IdleMoves(10);  // solved on interaction 11: two stars
    // A bare tap, because TapPiece returns with the turn already finished and the frame in which
    // the window opens would be missed.
    h.Tap(Turning()->transform().Position());
    // The turn completes in a later frame; follow the window from the frame it opens.
    while (!EndWindowShown()) h.Step();
    auto& stars = Controller()->VictoryWindow->Stars;
    // Adds up the triggers of all stars, so a star fired twice raises the sum just as an extra
    // star would.
    auto revealed = [&] {
        int n = 0;
        for (auto& star : stars) n += star->TriggerCount(VictoryWindow::kStartTrigger);
        return n;
    };
    EXPECT_EQ(revealed(), 0);
    // The steps straddle the expected moments: 0.45 s is just before the first star at 0.5 s, 0.55
    // s just after it, 1.05 s just after the second, and 2.05 s well past 1.5 s, where a third
    // would come.
    h.StepSeconds(0.45f);
    EXPECT_EQ(revealed(), 0);
    h.StepSeconds(0.1f);
    EXPECT_EQ(revealed(), 1);
    EXPECT_EQ(stars[0]->TriggerCount(VictoryWindow::kStartTrigger), 1);
    h.StepSeconds(0.5f);
    EXPECT_EQ(revealed(), 2);
    EXPECT_EQ(stars[1]->TriggerCount(VictoryWindow::kStartTrigger), 1);
    h.StepSeconds(1.f);
    EXPECT_EQ(revealed(), 2) << "two stars, no third";
    EXPECT_TRUE(stars[1]->GetComponent<StarAnimation>()->Revealed());
    EXPECT_FALSE(stars[2]->GetComponent<StarAnimation>()->Revealed());
    EXPECT_TRUE(Played(7));
    EXPECT_EQ(Controller()->VictoryWindow->VictoryText->text, "Great!");
}

// L12 lies in the same world, so the next control loads the Level scene again with a new current
// level. No unlocked world may be noted on the way, since that note belongs to the end of a world.
TEST_F(GameLevelManagerTest, NextLevelInsideAWorldOpensIt) {
    Open("L11");
    EXPECT_EQ(Controller()->LevelUI->text, "1");
    TapPiece(Turning());
    EXPECT_TRUE(Controller()->VictoryWindow->BackButton->interactable()) << "inside a world the way back stays";
    WaitForEndWindow();
    h.Click(*Controller()->VictoryWindow->NextButton);
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "Level");
    EXPECT_EQ(LM::LevelManager::CurrentLevel()->ID(), "L12");
    EXPECT_EQ(Controller()->LevelUI->text, "2");
    EXPECT_FALSE(Catalogue("L12")->Lock()) << "completing a level unlocks the next";
    EXPECT_FALSE(Controller()->IsFinished());
    EXPECT_FALSE(SaveManager::Instance().VariableExist(UnlockWorld::kKey));
}

// L13 closes world G1, so the back control is switched off and the next control leads to the level
// select, not straight into L21. World 1 becomes complete, world 2 loses its lock, and the note
// under UnlockWorld::kKey names world 2.
TEST_F(GameLevelManagerTest, AfterTheLastLevelOfAWorldTheNextWorldOpensOnTheLevelSelect) {
    Open("L13");
    DismissTutorial();
    TapPiece(Turning());
    auto* back = Controller()->VictoryWindow->BackButton.Get();
    EXPECT_FALSE(back->interactable()) << "the world is finished through the next control";
    EXPECT_EQ(back->transition, engine::Transition::ColorTint);
    EXPECT_EQ(back->GetComponent<engine::Image>()->tint, back->colors.disabledColor);
    // Counts the graphics visited; without the check on it below, a button with no graphics at all
    // would pass the loop.
    int parts = 0;
    back->gameObject().VisitTree([&](GameObject& part) {
        for (auto* graphic : part.GetComponents<engine::Graphic>()) {
            EXPECT_EQ(graphic->tint, back->colors.disabledColor) << part.Name() << ": the label and icon fade too";
            ++parts;
        }
    });
    EXPECT_GT(parts, 2) << "the plate, its icon and its label";
    WaitForEndWindow();
    h.Click(*Controller()->VictoryWindow->NextButton);
    auto world1 = LM::LevelConfigExtension::FindGroupByID(LM::LevelManager::Config(), "G1");
    auto world2 = LM::LevelConfigExtension::FindGroupByID(LM::LevelManager::Config(), "G2");
    EXPECT_TRUE(world1->IsComplete());
    EXPECT_FALSE(world2->Lock());
    EXPECT_EQ(SaveManager::Instance().LoadVariable(UnlockWorld::kKey), "2");
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "LevelSelect");
    EXPECT_EQ(LM::LevelManager::CurrentLevel()->ID(), kLevelSelectID);
    // Read a second time because the level select has now loaded: the note must still be there
    // after the change of scene.
    EXPECT_EQ(SaveManager::Instance().LoadVariable(UnlockWorld::kKey), "2");
}

// The finished world is saved with the win, so quitting at the window loses
// nothing; the step into the next world is told by the groups, so a world of
// one level (index 0, like the next world's first) is finished too.
TEST_F(GameLevelManagerTest, TheWinOfAWorldsLastLevelFinishesTheWorldInItsCommit) {
    struct Case {
        const char* name;
        // Replaces the catalogue with one whose first world holds L11 alone, so the last level of
        // the world is also its first.
        bool worldOfOne;
        const char* level;
    };
    for (const Case& c : {Case{"three levels", false, "L13"}, Case{"one level", true, "L11"}}) {
        SCOPED_TRACE(c.name);
        if (c.worldOfOne) {
            WriteCatalogue(Entry("L11", "Level 1-1", 0, "Level", "1-1", "LEVEL", false),
                           Entry("L21", "Level 2-1", 0, "Level", "2-1", "LEVEL", true));
            // The first case left a finished world and its note in the store. Both the manager and
            // the preferences are emptied before Init reads them again, or the second case could
            // pass on those leftovers.
            SaveManager::ResetForTests();
            engine::Prefs::DeleteAll();
            SaveManager::Instance().Init();
        }
        Open(c.level);
        if (Controller()->CurrentGameLevel().HasTutorial) DismissTutorial();
        TapPiece(Turning());
        ASSERT_TRUE(Controller()->IsFinished());
        EXPECT_FALSE(Controller()->VictoryWindow->BackButton->interactable()) << "the way on is the new world";

        // Quit at the window: the next run reads what the win committed.
        EXPECT_EQ(CommittedValue(UnlockWorld::kKey), "2") << "the map celebrates world 2";
        // Drops the level state held in memory and loads the progress again, so the checks below
        // cannot pass on what the win merely left in the running game.
        LM::LevelManager::ResetForTests();
        LM::LevelManager::LevelProgress().Load();
        auto world1 = LM::LevelConfigExtension::FindGroupByID(LM::LevelManager::Config(), "G1");
        auto world2 = LM::LevelConfigExtension::FindGroupByID(LM::LevelManager::Config(), "G2");
        EXPECT_TRUE(world1->IsComplete());
        EXPECT_FALSE(world2->Lock());
        EXPECT_FALSE(Catalogue("L21")->Lock());
    }
}

// No level follows L21, so the next step goes to the End scene and the note holds "200" instead of
// a world's number. Both the note and the finished world must be committed by the win itself,
// before LoadNextLevel is called.
TEST_F(GameLevelManagerTest, AfterTheLastLevelOfTheCatalogueTheEndOpens) {
    Open("L21");
    TapPiece(Turning());
    EXPECT_FALSE(Controller()->VictoryWindow->BackButton->interactable());
    EXPECT_EQ(CommittedValue(UnlockWorld::kKey), "200") << "with the win";
    EXPECT_NE(CommittedValue(ProgressKey()).find("G2"), std::string::npos) << "the world is finished with the win";
    Controller()->LoadNextLevel();
    EXPECT_EQ(SaveManager::Instance().LoadVariable(UnlockWorld::kKey), "200");
    EXPECT_TRUE(LM::LevelConfigExtension::FindGroupByID(LM::LevelManager::Config(), "G2")->IsComplete());
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "End");
    EXPECT_EQ(LM::LevelManager::CurrentLevel()->ID(), kEndID);
    EXPECT_EQ(CommittedValue(UnlockWorld::kKey), "200") << "set before the commit";
}

// A win plays the board's celebration first and opens the window afterwards, while a loss opens it
// without that delay. The window's scale tells the two apart: it stays near 0 for as long as the
// celebration runs and reaches 1 once its own animation is over.
TEST_F(GameLevelManagerTest, AWonBoardHasItsMomentBeforeTheWindowAndALossOpensItAtOnce) {
    Open("L11");
    auto* celebration = engine::GameObject::FindObjectOfType<BoardCelebration>();
    ASSERT_NE(celebration, nullptr);
    Square* piece = Turning();
    h.Tap(piece->transform().Position());
    h.StepSeconds(0.32f);  // the turn ends: the board is solved
    ASSERT_TRUE(Controller()->IsFinished());
    const engine::Transform& window = Controller()->VictoryWindow->transform();
    // The swelling is applied to the piece's parent, so the scale is read there and not on the
    // piece.
    const engine::Transform& holder = *piece->transform().Parent();
    float swell = 1;
    // Follows the celebration frame by frame and keeps the largest scale seen, since the peak lies
    // somewhere in the middle. The loop stops 0.05 s early so that rounding of the frame times
    // cannot carry it into the window's opening.
    for (float t = 0; t < BoardCelebration::kSeconds - 0.05f; t += engine::testing::Harness::kDefaultDt) {
        EXPECT_LT(window.LocalScale().x, 0.01f) << "the window waits for the board's moment, at " << t;
        swell = std::max(swell, holder.LocalScale().x);
        h.Step();
    }
    EXPECT_TRUE(celebration->Played());
    EXPECT_GT(swell, 1.1f) << "the piece swelled";
    h.StepSeconds(EndWindowAnimation::kSeconds + 0.1f);
    EXPECT_NEAR(window.LocalScale().x, 1, 1e-3f) << "then the window is open";
    EXPECT_NEAR(holder.LocalScale().x, 1, 1e-3f) << "and the piece settled";

    Open("L12");
    // L12 has 0 + 8 moves, so eight idle ones lose it.
    IdleMoves(8);
    ASSERT_TRUE(Controller()->IsFinished());
    h.StepSeconds(EndWindowAnimation::kSeconds + 0.05f);
    EXPECT_NEAR(Controller()->VictoryWindow->transform().LocalScale().x, 1, 1e-3f) << "a loss opens the window at once";
    EXPECT_FALSE(engine::GameObject::FindObjectOfType<BoardCelebration>()->Played());
}

// The bonus level is recorded as complete, yet its win neither finishes group G4 nor notes an
// unlocked world. Treating it like the last level of a world would bring up a celebration or the
// end of the game.
TEST_F(GameLevelManagerTest, TheBonusLevelLeadsBackToTheLevelSelectAndFinishesNothing) {
    Open("BONUS");
    TapPiece(Turning());
    ASSERT_TRUE(Controller()->IsFinished());
    EXPECT_TRUE(Controller()->VictoryWindow->BackButton->interactable()) << "no world ends with the bonus";
    WaitForEndWindow();
    h.Click(*Controller()->VictoryWindow->NextButton);
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "LevelSelect");
    EXPECT_EQ(LM::LevelManager::CurrentLevel()->ID(), kLevelSelectID);
    EXPECT_FALSE(SaveManager::Instance().VariableExist(UnlockWorld::kKey))
        << "nothing to celebrate, and the game is not over";
    EXPECT_FALSE(LM::LevelConfigExtension::FindGroupByID(LM::LevelManager::Config(), "G4")->IsComplete());
    EXPECT_TRUE(Catalogue("BONUS")->IsComplete()) << "the win itself is recorded";
}

TEST_F(GameLevelManagerTest, ADoubleTapOnNextLeavesOnce) {
    Open("L13");
    DismissTutorial();
    TapPiece(Turning());
    WaitForEndWindow();
    // Two taps in the one frame.
    const auto at = h.ScreenCenterOf(*Controller()->VictoryWindow->NextButton);
    for (int i = 0; i < 2; ++i) {
        engine::Input::Get().PointerDown(0, at);
        engine::Input::Get().PointerUp(0, at);
    }
    // Both taps were queued before this step, so the second arrives before the first one's load
    // can have changed the scene. A second pass through the next control would show as an "already
    // loading" error or as group G0 finished by mistake.
    h.Step(3);
    EXPECT_EQ(ActiveScene(), "LevelSelect");
    EXPECT_EQ(SaveManager::Instance().LoadVariable(UnlockWorld::kKey), "2");
    EXPECT_FALSE(LM::LevelConfigExtension::FindGroupByID(LM::LevelManager::Config(), "G0")->IsComplete());
    EXPECT_FALSE(h.log().Contains(engine::LogLevel::Error, "already loading"));
}

// Moving on tries to note the unlocked world, and with this store that attempt fails. The failure
// must end as a logged error and not keep the player on the finished level.
TEST_F(GameLevelManagerTest, AStoreThatCannotSaveStillLetsThePlayerMoveOn) {
    SaveManager::ResetForTests();  // never read back: nothing can be saved
    Open("L13");
    DismissTutorial();
    TapPiece(Turning());
    EXPECT_TRUE(Controller()->IsFinished());
    Controller()->LoadNextLevel();
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "LevelSelect");
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "cannot note the unlocked world"));
}

TEST_F(GameLevelManagerTest, ReplayOpensTheSameLevelAfresh) {
    Open("L11");
    // Spends all 18 moves, so the level is lost and the window with its replay control comes up.
    IdleMoves(18);
    h.StepSeconds(0.5f);  // the window has opened
    h.Click(*GameObject::Find("Replay"));
    h.Step(2);
    EXPECT_EQ(LM::LevelManager::CurrentLevel()->ID(), "L11");
    EXPECT_FALSE(Controller()->IsFinished());
    EXPECT_EQ(CounterText(), "18");
}

// The key acts on release, so holding it for 20 frames changes nothing. After the release the
// current level changes first and the scene follows within the next frames, which is why the two
// are checked at different steps.
TEST_F(GameLevelManagerTest, TheBackKeyLeavesOnceWhenReleased) {
    Open("L11");
    engine::Input::Get().KeyDown(engine::Key::Back);
    h.Step(20);
    EXPECT_EQ(ActiveScene(), "Level") << "held: nothing yet";
    engine::Input::Get().KeyUp(engine::Key::Back);
    h.Step();
    EXPECT_EQ(LM::LevelManager::CurrentLevel()->ID(), kLevelSelectID);
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "LevelSelect");
    EXPECT_FALSE(h.log().Contains(engine::LogLevel::Error, "already loading")) << "one press, one load";
}

// The 18 idle moves lose the level, so the key is pressed with the end window up and must still
// lead out.
TEST_F(GameLevelManagerTest, TheBackKeyLeavesAFinishedLevelToo) {
    Open("L11");
    IdleMoves(18);
    h.PressBack();
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "LevelSelect");
}

// The window offers only "next" after the last level of a world; the back
// key must not skip what it records, or the next world stays locked on the
// timeline for good.
TEST_F(GameLevelManagerTest, TheBackKeyAfterTheLastLevelOfAWorldOpensTheNextWorldToo) {
    Open("L13");
    DismissTutorial();
    TapPiece(Turning());
    // Makes sure the level really ended its world; otherwise the key press below would test an
    // ordinary way out.
    ASSERT_FALSE(Controller()->VictoryWindow->BackButton->interactable());
    h.PressBack();
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "LevelSelect");
    EXPECT_TRUE(LM::LevelConfigExtension::FindGroupByID(LM::LevelManager::Config(), "G1")->IsComplete());
    EXPECT_FALSE(LM::LevelConfigExtension::FindGroupByID(LM::LevelManager::Config(), "G2")->Lock());
    EXPECT_EQ(SaveManager::Instance().LoadVariable(UnlockWorld::kKey), "2");
}

// Records the pause calls it receives, in order. It sits on a piece of the board, so it hears what
// the pausable pieces hear.
class PausableProbe : public engine::Component, public IPausable {
public:
    std::vector<bool> calls;
    void OnPause(bool pause) override { calls.push_back(pause); }
};

// Pausing brings up the panel, sets the animator's flag, lowers the music to 0.2 and tells the
// pieces; resuming undoes each of these. The counter stays at 18 after a tap behind the panel,
// which shows that the board never received it.
TEST_F(GameLevelManagerTest, PauseLowersTheMusicAndHoldsThePausablePieces) {
    Open("L11");
    auto* probe = Fixed()->gameObject().AddComponent<PausableProbe>();
    auto* music = GameManager::Instance()->MusicPlayer();
    auto* pause = GameObject::FindObjectOfType<PauseScreen>();
    auto* panel = pause->transform().Find("Panel");

    h.Click(*GameObject::Find("PauseButton"));
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(pause->GetComponent<engine::Animator>()->GetBool(PauseScreen::kPausedParameter));
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);
    // The panel takes the touches: the board stays as it is.
    TapPiece(PieceAt(3, 3));
    EXPECT_EQ(CounterText(), "18");
    EXPECT_TRUE(pause->IsPaused());

    h.Click(*GameObject::Find("Resume"));
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(pause->GetComponent<engine::Animator>()->GetBool(PauseScreen::kPausedParameter));
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(music->volume(), 1.0f) << "full volume, not what it was before";
    // Exactly one call each way: a repeated pause or resume would add an entry and fail the
    // comparison.
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
}

// The window losing focus pauses a level under way, as the pause control
// does; focus coming back leaves it to the player to resume. A level paused
// already stays paused, and an ended one is left alone.
TEST_F(GameLevelManagerTest, LosingFocusPausesALevelUnderWay) {
    Open("L11");
    auto* pause = GameObject::FindObjectOfType<PauseScreen>();
    h.LoseFocus();
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(Controller()->IsPaused());
    EXPECT_TRUE(pause->transform().Find("Panel")->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(GameManager::Instance()->MusicPlayer()->volume(), 0.2f);
    h.GainFocus();
    EXPECT_TRUE(pause->IsPaused()) << "the player resumes";
    h.LoseFocus();
    EXPECT_TRUE(pause->IsPaused()) << "a paused level stays paused";
    h.Click(*GameObject::Find("Resume"));
    EXPECT_FALSE(Controller()->IsPaused());

    h.WaitUntilTouchable();  // the board settles after the window goes
    TapPiece(Turning());     // solves the board
    ASSERT_TRUE(Controller()->IsFinished());
    // Focus was lost earlier and never given back, so it is regained here to make the next loss a
    // real change.
    h.GainFocus();
    h.LoseFocus();
    EXPECT_FALSE(pause->IsPaused()) << "nothing to pause once the level has ended";
}

// The music player belongs to the game manager and plays on after the level scene has gone, so a
// volume left at 0.2 would follow the player to the level select.
TEST_F(GameLevelManagerTest, LeavingAPausedLevelGivesTheMusicItsVolumeBack) {
    Open("L11");
    h.Click(*GameObject::Find("PauseButton"));
    h.PressBack();
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "LevelSelect");
    EXPECT_FLOAT_EQ(GameManager::Instance()->MusicPlayer()->volume(), 1.0f);
}

// The switch on the screen and the button in the pause window act on one setting. Muting through
// the switch stores "False" and mutes the player; the button can then turn sound on, after which
// it goes inactive and changes its label, while the switch follows.
TEST_F(GameLevelManagerTest, TheScreenSwitchMutesAndThePauseWindowSwitchesSoundOn) {
    Open("L11");
    auto* toggle = Controller()->AudioButton.Get();
    EXPECT_TRUE(toggle->isOn());
    h.Click(toggle->gameObject());
    EXPECT_FALSE(GameManager::IsAudioEnabled());
    EXPECT_EQ(engine::Prefs::GetString(GameManager::kAudioPreference), "False");
    EXPECT_TRUE(GameManager::Instance()->MusicPlayer()->mute());

    h.Click(*GameObject::Find("PauseButton"));
    auto* sound = GameObject::Find("Sound");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(sound->transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text, "Turn sound on");
    h.Click(*sound);
    EXPECT_TRUE(GameManager::IsAudioEnabled());
    EXPECT_TRUE(toggle->isOn()) << "the screen's switch shows the sound on";
    EXPECT_FALSE(sound->GetComponent<engine::Button>()->interactable()) << "it only switches sound on";
    EXPECT_EQ(sound->transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text, "Sound is on");

    // A new level starts with the switch as stored.
    GameManager::ChangeAudioEnabled(false);
    Open("L12");
    EXPECT_FALSE(Controller()->AudioButton->isOn());
}

TEST_F(GameLevelManagerTest, ATutorialHoldsTheBoardUntilItsButton) {
    Open("L13");
    auto* overlay = GameObject::Find("Tutorial_2_3");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->transform().Parent(), &Controller()->UICanvas->gameObject().transform());
    EXPECT_FALSE(Controller()->Camera2D->InputLayerEnabled());
    // With the overlay out of the way, a tap still does not reach the board.
    overlay->SetActive(false);
    TapPiece(Turning());
    // Nine is the full allowance of L13, so the tap did not count as a move: the camera's input
    // layer is off, and the overlay is not what stops it.
    EXPECT_EQ(CounterText(), "9");
    // The overlay has to be visible again before its own button can be pressed.
    overlay->SetActive(true);

    DismissTutorial();
    EXPECT_TRUE(Controller()->Camera2D->InputLayerEnabled());
    EXPECT_FALSE(overlay->ActiveSelf()) << "the overlay hides itself";
    TapPiece(Turning());
    EXPECT_TRUE(Controller()->IsFinished());
}

// Both broken levels end the same way: an error panel, an empty grid and a logged error, with the
// panel's button leading to the level select. BADARGS is opened once more at the end to try the
// back key in place of the button.
TEST_F(GameLevelManagerTest, ALevelThatCannotBeOpenedSaysSoAndLeadsBack) {
    for (const char* id : {"BADARGS", "NOCONTENT"}) {
        SCOPED_TRACE(id);
        // Without this the error logged for the first level would satisfy the check for the
        // second.
        h.log().Clear();
        Open(id);
        EXPECT_TRUE(Controller()->HasError());
        EXPECT_TRUE(Controller()->ErrorPanel->ActiveInHierarchy());
        EXPECT_EQ(Controller()->ErrorText->text, "This level could not be opened.");
        EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "cannot open the level"));
        EXPECT_EQ(Controller()->GameGrid->gameObject().GetComponentsInChildren<Square>().size(), 0u) << "no board";
        h.Click(Controller()->ErrorPanel->transform().Find("Card")->Find("Back")->gameObject());
        h.Step(2);
        EXPECT_EQ(ActiveScene(), "LevelSelect");
    }
    Open("BADARGS");
    h.PressBack();
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "LevelSelect") << "the back key leads back as well";
}

// Once a level has settled and waits for the player, no routine, tween or particle may be left
// running. Two seconds after a move the same must hold again.
TEST_F(GameLevelManagerTest, AWaitingLevelLeavesTheWorldIdle) {
    Open("L11");
    h.Step(5);
    auto pending = h.world().Pending();
    EXPECT_FALSE(pending.Any()) << "routines " << pending.routines << " tweens " << pending.tweens << " particles "
                                << pending.particles;
    // After a move the link sparks and the counter's animation settle too.
    TapPiece(PieceAt(3, 3));
    h.StepSeconds(2);
    EXPECT_FALSE(h.world().Pending().Any());
}

TEST_F(GameLevelManagerTest, MissingPicturesAndMusicNeverStopTheLevel) {
    // fs::remove takes away a link or an empty folder but fails on one with files in it. The new
    // folder is empty, so the level finds the place but none of its pictures.
    fs::remove(root / "Cenario");
    fs::create_directories(root / "Cenario");
    // Resources already loaded would otherwise be served from the cache and hide the missing
    // files.
    engine::Resources::ClearCache();
    Open("L11");
    EXPECT_FALSE(Controller()->HasError());
    TapPiece(Turning());
    EXPECT_TRUE(Controller()->IsFinished());
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "no background"));
}

// --- achievement events ------------------------------------------------------------

// What the game looked like each time an event reached the achievements.
struct Seen {
    std::string event;
    bool windowShown;
    // Empty when no score was stored yet at that moment.
    std::string stars;
    bool complete;
    // The progress is in the save manager, though perhaps not written out yet; the next field
    // tells whether the store itself has been committed.
    bool progressSaved;
    bool committed;
    bool operator==(const Seen&) const = default;
};

// Lets GoogleTest print the fields by name when two lists of records differ.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{" << s.event << " window=" << s.windowShown << " stars=" << s.stars << " complete=" << s.complete
              << " saved=" << s.progressSaved << " committed=" << s.committed << "}";
}

// An achievement that never unlocks and records the game at every event it hears.
class Probe : public AchievementSystem::MobileAchievement {
public:
    // The ID is built from the event, so the three probes of a test do not share one.
    Probe(std::string event, std::shared_ptr<std::vector<Seen>> log) : _log(std::move(log)) {
        AchievementEvent = std::move(event);
        Id = "probe." + AchievementEvent;
    }
    void Prepare() override {}
    bool IsComplete() const override { return false; }
    // Takes its record of the game in the middle of the event, when the steps that come later in
    // the win have not happened yet. The order of the values must match the fields of Seen, since
    // several neighbours are booleans and a swap would still compile.
    bool Validate() override {
        auto* level = LM::LevelManager::CurrentLevel().get();
        auto* controller = GameObject::FindObjectOfType<GameLevelManager>();
        auto* window = controller ? controller->VictoryWindow.Get() : nullptr;
        auto& store = SaveManager::Instance();
        _log->push_back({AchievementEvent, window && window->gameObject().ActiveInHierarchy(),
                         level->GetVariable(GameLevelManager::kStarsVariable).value_or(""), level->IsComplete(),
                         store.VariableExist(LM::LevelManager::LevelProgress().SaveKey()),
                         engine::Prefs::HasKey(store.fileName)});
        // Never fulfilled, so the probe stays locked and goes on hearing later events.
        return false;
    }
    const char* KindName() const override { return "Probe"; }
    // The copy shares the log through its pointer, so whatever a clone records still reaches the
    // test's own list.
    std::shared_ptr<MobileAchievement> Clone() const override { return std::make_shared<Probe>(*this); }

private:
    std::shared_ptr<std::vector<Seen>> _log;
};

// Puts one probe per event in place of the real achievements and switches on a game service,
// without which nothing is reported. The list `seen` is declared last but has its initializer, so
// it exists before the constructor's body hands it to the probes.
class LevelAchievementEventsTest : public LevelFixture {
protected:
    LevelAchievementEventsTest() {
        AchievementSystem::AchievementConfig config;
        for (const char* event : {"MaxMoves", "StarComplete", "LevelComplete"})
            config.AddAchievement(std::make_shared<Probe>(event, seen));
        AchievementSystem::AchievementManager::ResetForTests(&config);
        GameService::ResetForTests(std::make_unique<EditorService>());
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (auto& s : *seen) names.push_back(s.event);
        return names;
    }
    std::shared_ptr<std::vector<Seen>> seen = std::make_shared<std::vector<Seen>>();
};

// Each record shows how far the win had come. MaxMoves is raised before the window opens and
// before a score exists, StarComplete once the window is up and the stars are stored, and
// LevelComplete last, when the level is complete and the store committed. Moving a step across one
// of these events changes a flag here.
TEST_F(LevelAchievementEventsTest, AThreeStarWinRaisesTheEventsInTheOrderOfItsSteps) {
    Open("L11");
    TapPiece(Turning());
    EXPECT_EQ(*seen, (std::vector<Seen>{{"MaxMoves", false, "", false, false, false},
                                        {"StarComplete", true, "3", false, false, false},
                                        {"LevelComplete", true, "3", true, true, true}}));
}

// Twelve idle moves earn one star against a stored three, so LevelComplete comes alone. Solving at
// once matches the three and raises all of the events. Ten idle moves earn two stars and match a
// stored two, which brings StarComplete back but not MaxMoves.
TEST_F(LevelAchievementEventsTest, OnlyAScoreAsGoodAsTheStoredOneIsReported) {
    struct Case {
        const char* stored;
        int idle;  // before the solving tap
        std::vector<std::string> events;
    };
    for (const Case& c : {Case{"3", 12, {"LevelComplete"}}, Case{"3", 0, {"MaxMoves", "StarComplete", "LevelComplete"}},
                          Case{"2", 10, {"StarComplete", "LevelComplete"}}}) {
        SCOPED_TRACE(std::string("stored ") + c.stored + ", idle " + std::to_string(c.idle));
        // The probes keep adding to one list, so the events of the case before must go first.
        seen->clear();
        Catalogue("L11")->AddVariable(GameLevelManager::kStarsVariable, c.stored);
        Open("L11");
        IdleMoves(c.idle);
        TapPiece(Turning());
        EXPECT_EQ(Events(), c.events);
    }
}

// Without a signed-in service the probes stay silent, yet the score, the completion and the commit
// are the same as in a reported win: saving must not depend on the service.
TEST_F(LevelAchievementEventsTest, WithTheGameServiceOffNothingIsReportedButAllIsSaved) {
    GameService::ResetForTests();  // nobody signed in
    Open("L11");
    TapPiece(Turning());
    EXPECT_TRUE(seen->empty());
    EXPECT_EQ(Catalogue("L11")->GetVariable(GameLevelManager::kStarsVariable), "3");
    EXPECT_TRUE(Catalogue("L11")->IsComplete());
    EXPECT_FALSE(CommittedValue(ProgressKey()).empty());
}

TEST_F(LevelAchievementEventsTest, AFailingAchievementNeverStopsTheWinFromBeingSaved) {
    // The test's resources hold no achievement configuration: every dispatch fails.
    AchievementSystem::AchievementManager::ResetForTests();
    Open("L11");
    TapPiece(Turning());
    EXPECT_TRUE(Catalogue("L11")->IsComplete());
    // LevelComplete comes after the commit, but the two events before it fail earlier in the win,
    // so an error escaping from either would leave this value empty.
    EXPECT_FALSE(CommittedValue(ProgressKey()).empty());
}

}  // namespace
}  // namespace level_test
