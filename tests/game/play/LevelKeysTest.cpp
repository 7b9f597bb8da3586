// The level by keyboard: the focus over the board's pieces, a tap by Enter,
// a piece picked up, carried along its own paths and dropped by keys (one
// move, as a finger's), put back by Escape at no cost, P for the pause; the
// feedback of a piece asked for what it cannot do; the banner of an
// achievement unlocked while playing.
#include "tests/game/play/LevelFixture.h"

#include <string>
#include <vector>

#include "engine/core/Motion.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/IFocusable.h"
#include "engine/ui/Text.h"
#include "game/board/BombSquare.h"
#include "game/board/PieceFeedback.h"
#include "game/board/PieceKeys.h"
#include "game/board/ProblemSquare.h"
#include "game/play/PauseScreen.h"
#include "game/services/AchievementUnlocks.h"
#include "game/widgets/AchievementBanner.h"

namespace level_test {
namespace {

using engine::Key;

// A piece at (3, 3) whose tab faces off the board: no board here is ever solved.
constexpr const char* kNeverSolved = "0-1-0-0-0";

// A level of one row-by-row grid text: 16 cells, "0" for an empty one.
std::string Board(std::vector<std::pair<int, std::string>> pieces) {
    std::vector<std::string> cells(16, "0");
    for (auto& [cell, code] : pieces) cells[static_cast<size_t>(cell)] = code;
    cells[15] = kNeverSolved;
    std::string grid;
    for (int i = 0; i < 16; ++i) grid += cells[static_cast<size_t>(i)] + (i == 15 ? "" : i % 4 == 3 ? " | " : ", ");
    return "<Level id=\"1-1\"><moves>10</moves><grid>" + grid + "</grid></Level>";
}

// Reduced motion for one scope; set after the level opens (its game
// manager applies the stored settings).
struct ReducedMotion {
    ReducedMotion() { engine::Motion::SetReduced(true); }
    ~ReducedMotion() { engine::Motion::SetReduced(false); }
};

class LevelKeysTest : public LevelFixture {
protected:
    void OpenBoard(std::vector<std::pair<int, std::string>> pieces) {
        WriteLevels(Board(std::move(pieces)));
        Open("L11");
        ASSERT_NE(Controller(), nullptr);
        h.WaitUntilTouchable();
    }
    static engine::FocusNavigator& Focus() { return engine::FocusNavigator::Get(); }
    // The cell of the piece the focus rests on, or -1.
    static int FocusedCell() {
        engine::IFocusable* f = Focus().Focused();
        auto* square = f ? f->FocusObject().GetComponent<Square>() : nullptr;
        return square && Focus().RingShown() ? square->currentLine * 4 + square->currentColumn : -1;
    }
    // Arrows until the focus rests on the piece of that cell (at most a few).
    void FocusCell(int cell) {
        h.PressKey(Key::Down);
        for (int i = 0; i < 8 && FocusedCell() != cell; ++i) {
            const int at = FocusedCell();
            h.PressKey(at / 4 < cell / 4   ? Key::Down
                       : at / 4 > cell / 4 ? Key::Up
                       : at % 4 < cell % 4 ? Key::Right
                                           : Key::Left);
        }
        ASSERT_EQ(FocusedCell(), cell);
    }
    static PieceKeys* KeysAt(int cell) {
        Square* s = PieceAt(cell / 4, cell % 4);
        return s ? s->GetComponent<PieceKeys>() : nullptr;
    }
};

TEST_F(LevelKeysTest, ArrowsWalkThePiecesAndEnterTapsTheOneThatTurnsAsAFingerWould) {
    Open("L11");  // the one-tap board: fixed (1, 1), turning (1, 2), blank turning (3, 3)
    ASSERT_NE(Controller(), nullptr);
    h.WaitUntilTouchable();
    h.PressKey(Key::Right);  // the focus starts on the board, its top-left piece
    EXPECT_EQ(FocusedCell(), 5);
    h.PressKey(Key::Down);
    EXPECT_EQ(FocusedCell(), 15);
    // Straight up lies the hint control; to the left, the nearer of the two
    // pieces above.
    h.PressKey(Key::Left);
    EXPECT_EQ(FocusedCell(), 6);
    h.PressKey(Key::Confirm);
    EXPECT_TRUE(Played(1)) << "the turn's sound";
    // The same road as a tap: the turn links the pair and the level is won.
    WaitForEndWindow();
    EXPECT_TRUE(Controller()->IsFinished());
    EXPECT_EQ(Catalogue("L11")->Variables().count(GameLevelManager::kStarsVariable), 1u) << "the stars recorded";
}

// Up from the bottom-right piece, under the hint control: a piece up and
// to the left of it (within 45 degrees) is taken before the control, since
// the board goes on that way; from there, with no piece that way, the arrow
// leaves the board for the controls as before.
TEST_F(LevelKeysTest, TheFocusStaysOnTheBoardWhileThereIsAPieceThatWay) {
    struct Case {
        const char* name;
        int cell;  // the other piece; the board's own is at (3, 3)
    } cases[] = {{"one up, one left", 10}, {"two up, one left", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBoard({{c.cell, "0-0-0-0-0"}});
        FocusCell(15);
        h.PressKey(Key::Up);
        EXPECT_EQ(FocusedCell(), c.cell);
        h.PressKey(Key::Up);
        ASSERT_NE(Focus().Focused(), nullptr);
        EXPECT_TRUE(Focus().Focused()->IsUiFocusable()) << "no piece that way: the controls above";
    }
}

TEST_F(LevelKeysTest, EnterOnABombOrATimedPieceHasTheConsequencesOfATap) {
    OpenBoard({{5, "8-1-0-0-0"}, {6, "9-0-0-1-0"}});
    const int moves = Controller()->CurrentMoves();
    FocusCell(5);
    h.PressKey(Key::Confirm);
    h.StepSeconds(0.4f);
    EXPECT_TRUE(PieceAt(1, 1)->GetComponent<BombSquare>()->_interactionStart) << "the bomb counts the tap";
    EXPECT_EQ(Controller()->CurrentMoves(), moves - 1);
    h.PressKey(Key::Right);
    ASSERT_EQ(FocusedCell(), 6);
    h.PressKey(Key::Confirm);
    h.StepSeconds(0.4f);
    auto* timed = PieceAt(1, 2)->GetComponent<ProblemSquare>();
    EXPECT_TRUE(timed->_isChanged) << "the countdown runs";
    EXPECT_EQ(Controller()->CurrentMoves(), moves - 2);
    // Unlinked when the time runs out: it turns back, one more move.
    h.StepSeconds(PieceKinds::kTimedSeconds + 0.5f);
    EXPECT_FALSE(timed->_isChanged);
    EXPECT_EQ(Controller()->CurrentMoves(), moves - 3);
}

TEST_F(LevelKeysTest, APieceIsCarriedAlongItsOwnPathsOnlyAndDroppedForOneMove) {
    struct Case {
        const char* name;
        std::string code;
        int from;
        std::vector<std::pair<int, std::string>> others;
        std::vector<Key> arrows;  // after the pick-up; some go against the path
        int to;
    } cases[] = {
        {"free drag anywhere", "3-0-0-0-0", 0, {{1, "0-0-0-0-0"}}, {Key::Right, Key::Right, Key::Down}, 6},
        {"diagonal along its diagonal", "4-0-0-0-0", 0, {}, {Key::Up, Key::Left, Key::Right, Key::Down}, 10},
        {"diagonal stops before a piece", "4-0-0-0-0", 0, {{10, "0-0-0-0-0"}}, {Key::Right, Key::Right}, 5},
        {"edge round the ring", "5-0-0-0-0", 0, {}, {Key::Down, Key::Right, Key::Down, Key::Down, Key::Right}, 13},
        {"edge stops before a piece", "5-0-0-0-0", 0, {{2, "0-0-0-0-0"}}, {Key::Right, Key::Right, Key::Right}, 1},
        {"step to one cell, not on", "7-0-0-0-0", 5, {}, {Key::Right, Key::Right, Key::Down}, 6},
        {"flick to where it stops", "6-0-0-0-0", 8, {{11, "0-0-0-0-0"}}, {Key::Left, Key::Right}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pieces = c.others;
        pieces.emplace_back(c.from, c.code);
        OpenBoard(pieces);
        FocusCell(c.from);
        const int moves = Controller()->CurrentMoves();
        h.PressKey(Key::Confirm);
        ASSERT_NE(KeysAt(c.from), nullptr);
        EXPECT_TRUE(KeysAt(c.from)->Lifted());
        for (Key k : c.arrows) h.PressKey(k);
        EXPECT_EQ(KeysAt(c.from)->CursorCell(), c.to);
        EXPECT_EQ(Controller()->CurrentMoves(), moves) << "nothing counted while carried";
        h.PressKey(Key::Confirm);
        h.StepSeconds(1.f);
        Square* moved = PieceAt(c.to / 4, c.to % 4);
        ASSERT_NE(moved, nullptr);
        EXPECT_FALSE(moved->GetComponent<PieceKeys>()->Lifted());
        EXPECT_EQ(PieceAt(c.from / 4, c.from % 4), nullptr);
        EXPECT_EQ(Controller()->CurrentMoves(), moves - 1);
        // Its holder rests on the new cell.
        const engine::Vector3 cell = Controller()->GameGrid->Cells[static_cast<size_t>(c.to)]->Position();
        EXPECT_NEAR(moved->transform().Parent()->Position().x, cell.x, 1e-3f);
        EXPECT_NEAR(moved->transform().Parent()->Position().y, cell.y, 1e-3f);
    }
}

TEST_F(LevelKeysTest, EscapePutsACarriedPieceBackAtNoCostAndIsTheBackKeyOtherwise) {
    for (const char* code : {"3-0-0-0-0", "6-0-0-0-0"}) {
        SCOPED_TRACE(code);
        OpenBoard({{5, code}});
        FocusCell(5);
        const engine::Vector3 start = PieceAt(1, 1)->transform().Parent()->Position();
        const int moves = Controller()->CurrentMoves();
        h.PressKey(Key::Confirm);
        h.PressKey(Key::Right);
        h.PressBack();
        h.StepSeconds(0.5f);
        ASSERT_NE(PieceAt(1, 1), nullptr);
        EXPECT_FALSE(KeysAt(5)->Lifted());
        EXPECT_EQ(Controller()->CurrentMoves(), moves);
        const engine::Vector3 now = PieceAt(1, 1)->transform().Parent()->Position();
        EXPECT_NEAR(now.x, start.x, 1e-3f);
        EXPECT_NEAR(now.y, start.y, 1e-3f);
        EXPECT_EQ(ActiveScene(), "Level") << "the back key put the piece back, no more";
    }
    // Nothing carried: Escape is the level's back key.
    h.PressBack();
    h.Step(3);
    EXPECT_EQ(ActiveScene(), "LevelSelect");
}

TEST_F(LevelKeysTest, AFingerOnTheBoardPutsACarriedPieceBack) {
    OpenBoard({{5, "3-0-0-0-0"}});
    FocusCell(5);
    h.PressKey(Key::Confirm);
    h.PressKey(Key::Right);
    h.TapScreen({360, 80});
    h.StepSeconds(0.3f);
    EXPECT_FALSE(KeysAt(5)->Lifted());
    ASSERT_NE(PieceAt(1, 1), nullptr);
}

TEST_F(LevelKeysTest, PPausesAndResumesAsThePauseControlDoes) {
    OpenBoard({{5, "3-0-0-0-0"}});
    auto* pause = engine::GameObject::FindObjectOfType<PauseScreen>();
    ASSERT_NE(pause, nullptr);
    // A piece carried when the pause comes goes back.
    FocusCell(5);
    h.PressKey(Key::Confirm);
    h.PressKey(Key::Right);
    h.PressKey(Key::Pause);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(Controller()->IsPaused());
    h.StepSeconds(0.3f);
    EXPECT_FALSE(KeysAt(5)->Lifted());
    // In the pause window the arrows walk its buttons, not the board.
    h.PressKey(Key::Down);
    engine::IFocusable* f = Focus().Focused();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->FocusObject().GetComponent<Square>(), nullptr);
    h.PressKey(Key::Pause);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(Controller()->IsPaused());
    EXPECT_EQ(Controller()->CurrentMoves(), Controller()->DefaultMoves());
}

TEST_F(LevelKeysTest, APieceAskedForWhatItCannotDoShakesAndShowsItsEmblemForNoMove) {
    struct Case {
        const char* name;
        std::string code;
        int cell;
        enum { Tap, DragRight, Enter } how;
        bool feedback;
    } cases[] = {
        {"tap on a fixed piece", "0-0-0-0-0", 5, Case::Tap, true},
        {"tap on a dragged piece", "3-0-0-0-0", 5, Case::Tap, true},
        {"tap on a flicked piece", "6-0-0-0-0", 5, Case::Tap, true},
        {"drag of a turning piece", "1-0-0-0-0", 5, Case::DragRight, true},
        {"edge piece off the ring dragged", "5-0-0-0-0", 5, Case::DragRight, true},
        {"Enter on a fixed piece", "0-0-0-0-0", 5, Case::Enter, true},
        {"tap on a turning piece turns it", "1-0-0-0-0", 5, Case::Tap, false},
        {"drag of a dragged piece moves it", "3-0-0-0-0", 5, Case::DragRight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBoard({{c.cell, c.code}});
        Square* piece = PieceAt(c.cell / 4, c.cell % 4);
        auto* feedback = piece->GetComponent<PieceFeedback>();
        ASSERT_NE(feedback, nullptr);
        const engine::Vector3 rest = piece->transform().LocalPosition();
        const engine::Vector3 at = piece->transform().Position();
        const int moves = Controller()->CurrentMoves();
        switch (c.how) {
            case Case::Tap: h.Tap(at); break;
            case Case::DragRight:
                h.Drag(at, at + engine::Vector3{BoardGeometry::kCellPitch, 0, 0}, 0.3f);
                h.Step();
                break;
            case Case::Enter:
                FocusCell(c.cell);
                h.PressKey(Key::Confirm);
                break;
        }
        EXPECT_EQ(feedback->TimesShown(), c.feedback ? 1 : 0);
        if (!c.feedback) continue;
        EXPECT_TRUE(feedback->Shaking());
        ASSERT_NE(feedback->Emblem(), nullptr);
        EXPECT_TRUE(feedback->Emblem()->ActiveInHierarchy());
        h.StepSeconds(PieceFeedback::kEmblemSeconds + 0.2f);
        EXPECT_FALSE(feedback->Shaking());
        EXPECT_EQ(feedback->Emblem(), nullptr);
        const engine::Vector3 back = piece->transform().LocalPosition();
        EXPECT_NEAR(back.x, rest.x, 1e-4f);
        EXPECT_NEAR(back.y, rest.y, 1e-4f);
        EXPECT_EQ(Controller()->CurrentMoves(), moves) << "feedback costs nothing";
        EXPECT_EQ(PieceAt(c.cell / 4, c.cell % 4), piece);
    }
}

// Reduced motion: the piece stays put, the emblem shows still at its full
// size for as long as ever.
TEST_F(LevelKeysTest, WithReducedMotionAPieceDoesNotShakeAndItsEmblemDoesNotPop) {
    OpenBoard({{5, "0-0-0-0-0"}});
    ReducedMotion reduced;
    Square* piece = PieceAt(1, 1);
    auto* feedback = piece->GetComponent<PieceFeedback>();
    ASSERT_NE(feedback, nullptr);
    const engine::Vector3 rest = piece->transform().LocalPosition();
    h.Tap(piece->transform().Position());
    ASSERT_EQ(feedback->TimesShown(), 1);
    EXPECT_FALSE(feedback->Shaking());
    for (float t = 0; t < PieceFeedback::kEmblemSeconds - 0.1f; t += 0.05f) {
        SCOPED_TRACE(t);
        ASSERT_NE(feedback->Emblem(), nullptr);
        EXPECT_NEAR(feedback->Emblem()->transform().LocalScale().x, 1.f, 1e-4f);
        EXPECT_NEAR(piece->transform().LocalPosition().x, rest.x, 1e-4f);
        h.StepSeconds(0.05f);
    }
    h.StepSeconds(0.3f);
    EXPECT_EQ(feedback->Emblem(), nullptr);
}

// Reduced motion: the banner is at its place from its first frame to its
// last, then gone.
TEST_F(LevelKeysTest, WithReducedMotionTheBannerShowsAndHidesWithoutSliding) {
    Open("L11");
    ASSERT_NE(Controller(), nullptr);
    h.WaitUntilTouchable();
    ReducedMotion reduced;
    auto* banner = engine::GameObject::FindObjectOfType<AchievementBanner>();
    ASSERT_NE(banner, nullptr);
    const float rest = banner->plate->transform().LocalPosition().y;
    AchievementUnlocks::Raise("quadrelle.first_win");
    h.Step();
    for (float t = 0; t < AchievementBanner::kSeconds - 0.1f; t += 0.1f) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(banner->plate->ActiveInHierarchy());
        EXPECT_NEAR(banner->plate->transform().LocalPosition().y, rest, 1e-3f);
        h.StepSeconds(0.1f);
    }
    h.StepSeconds(0.2f);
    EXPECT_FALSE(banner->plate->ActiveInHierarchy());
}

TEST_F(LevelKeysTest, AnAchievementUnlockedWhilePlayingShowsABannerThatTakesNoPress) {
    Open("L11");
    ASSERT_NE(Controller(), nullptr);
    h.WaitUntilTouchable();
    auto* banner = engine::GameObject::FindObjectOfType<AchievementBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->plate->ActiveInHierarchy());
    AchievementUnlocks::Raise("quadrelle.first_win");
    AchievementUnlocks::Raise("no-such-achievement");
    h.Step();
    ASSERT_TRUE(banner->plate->ActiveInHierarchy());
    EXPECT_EQ(banner->Current(), "quadrelle.first_win");
    EXPECT_FALSE(banner->name->text.empty());
    EXPECT_NE(banner->title->text, AchievementBanner::kTitleKey) << "the localised title";
    // The pause control beneath it still takes the click.
    h.Click(*engine::GameObject::Find("PauseButton"));
    EXPECT_TRUE(Controller()->IsPaused());
    // Then the next one, then none.
    h.StepSeconds(AchievementBanner::kSeconds);
    EXPECT_EQ(banner->Current(), "no-such-achievement");
    EXPECT_EQ(banner->name->text, "no-such-achievement");
    h.StepSeconds(AchievementBanner::kSeconds + 0.1f);
    EXPECT_FALSE(banner->Showing());
    EXPECT_FALSE(banner->plate->ActiveInHierarchy());
}

}  // namespace
}  // namespace level_test
