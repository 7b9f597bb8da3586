// Undo on the real Level scene: the board and the moves come back step by
// step, a bomb's blast and a timed piece's turn back go with the move before
// them, undo is refused where it would leave half a move, costs nothing,
// saves nothing and starts afresh with the level; the control and the keys.
#include "tests/game/play/LevelFixture.h"

#include <cmath>

#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/TapGesture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/board/BombSquare.h"
#include "game/board/ProblemSquare.h"
#include "game/play/UndoControl.h"

namespace level_test {
namespace {

using engine::GameObject;

// Par 1 (nine moves): the turning piece (1, 2) links the fixed (1, 1) with
// one tap; a blank bomb (0, 0), a blank free piece (0, 3), a timed piece
// (3, 0) linked to the fixed (2, 0) that any tap unlinks, and a blank
// turning piece (3, 3) for moves that change nothing that matters.
constexpr const char* kUndoBoard =
    "<grid>8-0-0-0-0, 0, 0, 3-0-0-0-0 | 0, 0-1-0-0-0, 1-0-1-0-0, 0 | 0-0-3-0-0, 0, 0, 0 | 9-0-0-0-3, 0, 0, "
    "1-0-0-0-0</grid>";

class UndoTest : public LevelFixture {
protected:
    UndoTest() {
        WriteLevels(std::string(R"(<Level id="1-1"><moves>1</moves>)") + kUndoBoard + "</Level>");
        Open("L11");
        h.WaitUntilTouchable();
    }

    static Square* Bomb() { return PieceAt(0, 0); }
    static Square* Free() { return PieceAt(0, 3); }
    static Square* Timed() { return PieceAt(3, 0); }
    static Square* Blank() { return PieceAt(3, 3); }
    static float Turn(Square* s) { return s->transform().Parent()->EulerAngles().z; }
    static bool TurnedBy(Square* s, float degrees) { return std::abs(engine::DeltaAngle(Turn(s), degrees)) < 1e-3f; }

    void Tap(Square* s, float seconds = 0.4f) {
        h.Tap(s->transform().Position());
        h.StepSeconds(seconds);
    }
    void DragFree(int toLine, int toColumn) {
        auto from = Free()->transform().Position();
        auto to = Controller()->GameGrid->Cells[toLine * 4 + toColumn]->Position();
        h.Drag(from, to, 0.4f);
        h.StepSeconds(0.3f);
    }
    static engine::GameObject& UndoButton() {
        auto* button = GameObject::Find("UndoButton");
        if (!button) throw std::logic_error("no undo button");
        return *button;
    }
    static bool UndoOffered() { return UndoButton().GetComponent<engine::Button>()->interactable(); }
};

TEST_F(UndoTest, StepsBackThroughEveryMoveWithTheMoveGivenBack) {
    EXPECT_FALSE(Controller()->CanUndo()) << "no move yet";
    EXPECT_FALSE(Controller()->Undo());

    Tap(Blank());
    DragFree(2, 3);
    Tap(Blank());
    ASSERT_EQ(CounterText(), "6");
    ASSERT_EQ(Free(), nullptr);
    ASSERT_TRUE(TurnedBy(Blank(), -180));

    struct Back {
        const char* counter;
        bool freeHome;
        float blankTurn;
    };
    for (Back b : {Back{"7", false, -90}, Back{"8", true, -90}, Back{"9", true, 0}}) {
        SCOPED_TRACE(b.counter);
        ASSERT_TRUE(Controller()->Undo());
        h.Step();
        EXPECT_EQ(CounterText(), b.counter);
        EXPECT_EQ(Controller()->CurrentMoves(), std::stoi(b.counter));
        EXPECT_EQ(Free() != nullptr, b.freeHome);
        EXPECT_TRUE(TurnedBy(Blank(), b.blankTurn));
    }
    EXPECT_FALSE(Controller()->CanUndo());
    EXPECT_FALSE(Controller()->Undo()) << "back at the start";
    EXPECT_EQ(CounterText(), "9");

    // And the board plays on: the winning tap still wins, with three stars.
    Tap(Turning());
    EXPECT_TRUE(Controller()->IsFinished());
    EXPECT_EQ(Catalogue("L11")->GetVariable(GameLevelManager::kStarsVariable), "3");
}

TEST_F(UndoTest, ABlastGoesWithTheTurnThatLitIt) {
    for (int i = 0; i < 3; ++i) Tap(Bomb());
    Square* bomb = Bomb();
    h.StepSeconds(BombSquare::kBlastSeconds + 0.1f);
    ASSERT_EQ(Bomb(), nullptr) << "blown";
    ASSERT_EQ(CounterText(), "5") << "three turns and the blast";

    ASSERT_TRUE(Controller()->Undo());
    h.Step();
    EXPECT_EQ(Bomb(), bomb) << "back on its cell";
    EXPECT_EQ(CounterText(), "7") << "the last turn and its blast given back together";
    EXPECT_EQ(bomb->GetComponent<BombSquare>()->TimesText->text, "1");
    h.StepSeconds(2);
    EXPECT_EQ(Bomb(), bomb) << "no longer lit";

    // Taken back while it burns: it does not blow.
    Tap(Bomb());
    ASSERT_TRUE(bomb->GetComponent<BombSquare>()->Lit());
    ASSERT_TRUE(Controller()->Undo());
    h.StepSeconds(2);
    EXPECT_EQ(Bomb(), bomb);
    EXPECT_EQ(CounterText(), "7");
    ASSERT_TRUE(Controller()->Undo());
    ASSERT_TRUE(Controller()->Undo());
    EXPECT_EQ(CounterText(), "9");
    EXPECT_FALSE(Controller()->CanUndo());
}

TEST_F(UndoTest, ATurnBackGoesWithTheTapBeforeIt) {
    auto* timed = Timed()->GetComponent<ProblemSquare>();
    const SideCodes start = Timed()->sides;
    Tap(Timed());
    ASSERT_TRUE(timed->Counting());
    h.StepSeconds(timed->BackTime + 0.5f);
    ASSERT_FALSE(timed->Counting());
    ASSERT_EQ(CounterText(), "7") << "the tap and the turn back";

    ASSERT_TRUE(Controller()->Undo());
    h.Step();
    EXPECT_EQ(CounterText(), "9");
    EXPECT_EQ(Timed()->sides, start);
    EXPECT_TRUE(TurnedBy(Timed(), 0));
    EXPECT_FALSE(Controller()->CanUndo()) << "one undo took both";

    // Taken back while it turns back: the turn back stops, and the tap goes with it.
    Tap(Timed());
    for (int frame = 0; frame < 600 && !timed->TurningBack(); ++frame) h.Step();
    ASSERT_TRUE(timed->TurningBack());
    ASSERT_EQ(CounterText(), "7");
    ASSERT_TRUE(Controller()->Undo());
    h.StepSeconds(1);
    EXPECT_EQ(CounterText(), "9");
    EXPECT_FALSE(timed->TurningBack());
    EXPECT_TRUE(TurnedBy(Timed(), 0));
    EXPECT_EQ(Timed()->sides, start);
    EXPECT_TRUE(timed->_tap->enabled()) << "it takes taps again";

    // Taken back while it counts: the countdown goes with the tap.
    Tap(Timed());
    h.StepSeconds(1);
    ASSERT_TRUE(timed->Counting());
    ASSERT_TRUE(Controller()->Undo());
    h.StepSeconds(timed->BackTime + 1);
    EXPECT_FALSE(timed->Counting());
    EXPECT_EQ(CounterText(), "9") << "no turn back follows";
    EXPECT_EQ(timed->BodyImage->tint, engine::Color::White());
}

TEST_F(UndoTest, ItIsRefusedOrSafeMidMovePausedAndOnceTheLevelIsOver) {
    Tap(Blank());
    ASSERT_TRUE(Controller()->CanUndo());

    // A piece held: refused, and the drag goes on.
    const engine::Vector3 from = Free()->transform().Position();
    h.Press(from);
    for (int i = 1; i <= 6; ++i) h.Move(from + engine::Vector3{0, -0.5f * static_cast<float>(i), 0});
    EXPECT_FALSE(Controller()->CanUndo());
    EXPECT_FALSE(Controller()->Undo());
    EXPECT_EQ(CounterText(), "8");
    h.Release(Controller()->GameGrid->Cells[4 * 1 + 3]->Position());
    ASSERT_EQ(CounterText(), "7") << "dropped on (1, 3), and still gliding onto it";
    ASSERT_TRUE(Controller()->Undo());
    h.StepSeconds(0.5f);
    ASSERT_NE(Free(), nullptr);
    EXPECT_LT(engine::Vector2::Distance(Free()->transform().Position().xy(), from.xy()), 1e-3f)
        << "back on its cell, the glide stopped";

    // A turn under way has cost nothing yet: undo takes back that turn alone.
    h.Tap(Blank()->transform().Position());
    ASSERT_TRUE(Controller()->Undo());
    h.StepSeconds(1);
    EXPECT_EQ(CounterText(), "8");
    EXPECT_TRUE(TurnedBy(Blank(), -90)) << "as the first tap left it";

    // Paused: refused.
    Controller()->PauseChange(true);
    EXPECT_FALSE(Controller()->CanUndo());
    EXPECT_FALSE(Controller()->Undo());
    Controller()->PauseChange(false);
    EXPECT_TRUE(Controller()->CanUndo());
    h.WaitUntilTouchable();

    // Won: the results window is up and nothing is taken back.
    Tap(Turning());
    ASSERT_TRUE(Controller()->IsFinished());
    EXPECT_FALSE(Controller()->CanUndo());
    EXPECT_FALSE(Controller()->Undo());
    EXPECT_EQ(CounterText(), "7");
}

TEST_F(UndoTest, TheCounterDropsItsWarningWhenMovesComeBack) {
    auto* plate = Controller()->MovesUI->GetComponent<engine::Image>();
    const engine::Color calm = plate->color;
    for (int i = 0; i < 4; ++i) Tap(Blank());
    ASSERT_EQ(CounterText(), "5");
    ASSERT_NE(plate->color, calm) << "red: few moves left";
    ASSERT_TRUE(Controller()->Undo());
    h.Step();
    EXPECT_EQ(CounterText(), "6");
    EXPECT_NE(plate->color, calm) << "amber";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Controller()->Undo());
    h.Step();
    EXPECT_EQ(CounterText(), "9");
    EXPECT_EQ(plate->color, calm) << "no warning any more";
}

TEST_F(UndoTest, ItCostsNothingAndSavesNothing) {
    const std::string storedBefore = engine::Prefs::GetString("quadrelle");
    Tap(Blank());
    Tap(Blank());
    ASSERT_TRUE(Controller()->Undo());
    ASSERT_TRUE(Controller()->Undo());
    h.Step();
    EXPECT_EQ(engine::Prefs::GetString("quadrelle"), storedBefore) << "nothing written";
    // Two wasted moves would leave two stars; taken back, the win earns three.
    Tap(Turning());
    ASSERT_TRUE(Controller()->IsFinished());
    EXPECT_EQ(Catalogue("L11")->GetVariable(GameLevelManager::kStarsVariable), "3");
}

TEST_F(UndoTest, RestartingStartsWithoutHistory) {
    Tap(Blank());
    ASSERT_TRUE(Controller()->CanUndo());
    Controller()->RealoadLevel();
    EXPECT_FALSE(Controller()->CanUndo()) << "leaving";
    h.Step(3);
    h.WaitUntilTouchable();
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(CounterText(), "9");
    EXPECT_FALSE(Controller()->CanUndo());
    EXPECT_FALSE(Controller()->Undo());
}

TEST_F(UndoTest, TheControlAndTheKeysTakeBackAMove) {
    h.Step();
    EXPECT_FALSE(UndoOffered()) << "greyed with nothing to undo";
    auto* icon = GameObject::Find("UndoIcon");
    ASSERT_NE(icon, nullptr);
    auto iconAlpha = [icon] { return icon->GetComponentsInChildren<engine::Image>(true).front()->color.a; };
    EXPECT_FLOAT_EQ(iconAlpha(), UndoControl::kDisabledIconAlpha) << "its pictogram faded";

    Tap(Blank());
    EXPECT_TRUE(UndoOffered());
    EXPECT_FLOAT_EQ(iconAlpha(), 1.f);
    h.Click(UndoButton());
    h.Step();
    EXPECT_EQ(CounterText(), "9") << "the button";
    EXPECT_FALSE(UndoOffered());

    struct Keys {
        const char* name;
        bool chord;
        engine::Key key;
        bool undoes;
    };
    for (Keys k : {Keys{"U", false, engine::Key::U, true}, Keys{"Z alone", false, engine::Key::Z, false},
                   Keys{"Ctrl+Z", true, engine::Key::Z, true}}) {
        SCOPED_TRACE(k.name);
        Tap(Blank());
        ASSERT_EQ(CounterText(), "8");
        if (k.chord)
            h.PressKey(engine::Key::Control, k.key);
        else
            h.PressKey(k.key);
        EXPECT_EQ(CounterText(), k.undoes ? "9" : "8");
        if (!k.undoes) {
            ASSERT_TRUE(Controller()->Undo());
        }
    }
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace level_test
