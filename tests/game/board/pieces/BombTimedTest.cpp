// The bomb and the timed piece on a real board, driven by injected taps and
// stepped game time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Math.h"
#include "engine/input/TapGesture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/BoardRules.h"
#include "game/board/BombSquare.h"
#include "game/board/ProblemSquare.h"
#include "game/board/SideMarker.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using engine::Vector3;

// The codes the side markers show: each marker's code, by the side it now
// faces after the holder's turn.
SideCodes ShownCodes(const Square& piece) {
    const engine::Transform& holder = *piece.transform().Parent();
    float turn = holder.EulerAngles().z;  // counter-clockwise, degrees
    int quarters = static_cast<int>(std::lround(turn / 90.f)) & 3;
    EXPECT_NEAR(engine::DeltaAngle(turn, quarters * 90.f), 0, 1e-3) << "the piece rests square";
    SideCodes shown{};
    for (int i = 0; i < 4; ++i) {
        int code = holder.GetChild(i)->GetComponent<SideMarker>()->ShownCode();
        // Marker i started on side i; a quarter clockwise (-90 degrees) moves it to side i + 1.
        shown[(i + (4 - quarters)) % 4] = code;
    }
    return shown;
}

// Bomb: a quarter turn a tap, a fuse of three taps.
TEST(BombSquareTest, TurnsLikeATurningPieceAndCountsItsFuseDown) {
    BoardFixture b("0,0,0,0 | 0,8-1-2-3-4,0,0 | 0,0,0,0 | 0,0,0,0");
    Square* piece = b.At(1, 1);
    auto* bomb = piece->GetComponent<BombSquare>();
    EXPECT_EQ(bomb->TimesText->text, "3");
    b.h.Tap(b.Centre(1, 1));
    EXPECT_EQ(piece->sides, (SideCodes{4, 1, 2, 3})) << "a quarter turn clockwise at the tap";
    EXPECT_EQ(b.Sounds(), std::vector<int>{1});
    EXPECT_EQ(bomb->TimesText->text, "2");
    b.h.Tap(b.Centre(1, 1));  // during the turn: dropped, burns nothing
    EXPECT_EQ(bomb->TimesText->text, "2");
    b.h.StepSeconds(0.35f);
    EXPECT_EQ(b.finished.size(), 1u) << "counted when the turn ends";
    EXPECT_TRUE(bomb->_interactionStart);
    EXPECT_NEAR(engine::DeltaAngle(bomb->TimesText->transform().EulerAngles().z, 0), 0, 1e-3)
        << "the number stays upright";
    EXPECT_EQ(ShownCodes(*piece), piece->sides);
}

TEST(BombSquareTest, TheLastTapLightsItAndItBlowsUpOffTheBoardForOneMoreMove) {
    BoardFixture b("0,0,0,0 | 0,8-1-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0");
    Square* piece = b.At(1, 1);
    auto* label = &piece->GetComponent<BombSquare>()->TimesText->gameObject();
    engine::Ref<engine::GameObject> holder = &b.Holder(1, 1).gameObject();
    engine::Ref<engine::GameObject> labelRef = label;
    std::vector<bool> sawItOnTheBoard;
    piece->OnInteracionFinish.Subscribe([&](Square*) { sawItOnTheBoard.push_back(b.At(1, 1) != nullptr); });
    for (int i = 0; i < 3; ++i) {
        b.h.Tap(b.Centre(1, 1));
        b.h.StepSeconds(0.35f);
    }
    EXPECT_EQ(b.finished.size(), 3u);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "0");
    ASSERT_TRUE(holder) << "it burns a moment first";
    b.h.StepSeconds(BombSquare::kBlastSeconds);
    EXPECT_EQ(b.finished.size(), 4u) << "the blast is one more move";
    EXPECT_EQ(sawItOnTheBoard, (std::vector<bool>{true, true, true, false})) << "off the board before it is counted";
    EXPECT_TRUE(b.grid->CheckGrid()) << "nothing left that must link";
    b.h.Step();
    // Hidden, not destroyed, so an undo can bring it back.
    ASSERT_TRUE(holder && labelRef);
    EXPECT_FALSE(holder->ActiveInHierarchy()) << "its holder is gone from the screen";
    EXPECT_FALSE(labelRef->ActiveInHierarchy()) << "and its label, drawn outside it";
    EXPECT_EQ(b.h.log().Count(engine::LogLevel::Error), 0u);
}

TEST(BombSquareTest, ALastTurnThatSolvesTheBoardDoesNotBlowItUp) {
    // Three taps turn its UP 5 to LEFT 5, facing the fixed piece's RIGHT 5.
    BoardFixture b("0,0,0,0 | 0,0-5-0-0-0,8-0-0-0-5,0 | 0,0,0,0 | 0,0,0,0");
    for (int i = 0; i < 3; ++i) {
        b.h.Tap(b.Centre(1, 2));
        b.h.StepSeconds(0.35f);
    }
    b.h.StepSeconds(1);
    EXPECT_EQ(b.finished.size(), 3u);
    EXPECT_NE(b.At(1, 2), nullptr);
    EXPECT_TRUE(b.grid->CheckGrid());
}

// The bomb decides at the blast, not when its lighting turn ends: a board a
// quicker move solves while it burns stays solved, and once the level has
// ended it does not blow.
TEST(BombSquareTest, ItDecidesAtTheBlast) {
    // A blank bomb at (0, 0); the turning piece at (1, 2) links the fixed
    // piece at (1, 1) with one tap.
    constexpr const char* kBoard = "8-0-0-0-0,0,0,0 | 0,0-5-0-0-0,1-0-5-0-0,0 | 0,0,0,0 | 0,0,0,0";
    struct Case {
        const char* name;
        bool solveWhileItBurns;
        bool endThePlay;
        bool blows;
    };
    for (const Case& c : {Case{"unsolved", false, false, true}, Case{"solved while it burns", true, false, false},
                          Case{"the level ended", false, true, false}}) {
        SCOPED_TRACE(c.name);
        BoardFixture b(kBoard);
        for (int i = 0; i < 3; ++i) {
            b.h.Tap(b.Centre(0, 0));
            b.h.StepSeconds(0.35f);
        }
        ASSERT_FALSE(b.grid->CheckGrid());
        ASSERT_EQ(b.finished.size(), 3u) << "lit, its last turn counted";
        if (c.solveWhileItBurns) b.h.Tap(b.Centre(1, 2));
        if (c.endThePlay) b.grid->EndPlay();
        b.h.StepSeconds(1);
        EXPECT_EQ(b.At(0, 0) == nullptr, c.blows);
        EXPECT_EQ(b.finished.size(), 3u + (c.blows ? 1u : 0u) + (c.solveWhileItBurns ? 1u : 0u));
        if (c.solveWhileItBurns) {
            EXPECT_TRUE(b.grid->CheckGrid()) << "the board stays solved";
        }
    }
}

TEST(BombSquareTest, ALastTurnThatLinksOnlyTheBombStillBlowsItUp) {
    // As above, but the fixed pair on the last line does not link: the board
    // stays unsolved after the bomb's own sides link.
    BoardFixture b("0,0,0,0 | 0,0-5-0-0-0,8-0-0-0-5,0 | 0,0,0,0 | 0-6-0-0-0,0-0-0-7-0,0,0");
    for (int i = 0; i < 3; ++i) {
        b.h.Tap(b.Centre(1, 2));
        b.h.StepSeconds(0.35f);
    }
    ASSERT_NE(b.At(1, 2), nullptr);
    EXPECT_TRUE(b.grid->CheckSquare(b.At(1, 2))) << "its own sides link";
    EXPECT_FALSE(b.grid->CheckGrid());
    b.h.StepSeconds(BombSquare::kBlastSeconds + 0.05f);
    EXPECT_EQ(b.At(1, 2), nullptr) << "it blows up";
    EXPECT_EQ(b.finished.size(), 4u) << "the blast is one more move";
}

TEST(BombSquareTest, APauseHoldsTheBlast) {
    BoardFixture b("0,0,0,0 | 0,8-1-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0");
    auto* bomb = b.At(1, 1)->GetComponent<BombSquare>();
    for (int i = 0; i < 3; ++i) {
        b.h.Tap(b.Centre(1, 1));
        b.h.StepSeconds(0.35f);
    }
    bomb->OnPause(true);
    EXPECT_TRUE(bomb->_isPause);
    b.h.StepSeconds(2);
    EXPECT_EQ(b.finished.size(), 3u);
    EXPECT_NE(b.At(1, 1), nullptr);
    bomb->OnPause(false);
    b.h.StepSeconds(BombSquare::kBlastSeconds + 0.05f);
    EXPECT_EQ(b.finished.size(), 4u);
    EXPECT_EQ(b.At(1, 1), nullptr);
}

// The parts a piece draws outside itself (the bomb's number, the timed
// piece's countdown) go with it when a board is taken down, as the editor
// does at every change: a stale "3" stayed over the bomb's cell.
TEST(DetachedPartsTest, APieceTakenOffTheBoardTakesTheLabelsDrawnOutsideItWithIt) {
    for (const char* grid :
         {"0,0,0,0 | 0,8-1-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0", "0,0,0,0 | 0,9-1-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0"}) {
        SCOPED_TRACE(grid);
        BoardFixture b(grid);
        Square* piece = b.At(1, 1);
        engine::Ref<engine::Text> label;
        if (auto* bomb = piece->GetComponent<BombSquare>()) label = bomb->TimesText.Get();
        if (auto* timed = piece->GetComponent<ProblemSquare>()) label = timed->TimesText.Get();
        ASSERT_TRUE(label);
        b.h.Step();
        engine::Destroy(&b.Holder(1, 1).gameObject());
        b.h.Step();
        EXPECT_FALSE(label) << "the label outlived its piece";
        EXPECT_EQ(b.h.log().Count(engine::LogLevel::Error), 0u);
    }
}

// Timed: a quarter turn a tap, a countdown of five seconds. The timed piece
// on (1, 2) shows RIGHT 3; one tap turns it to DOWN 3, two to LEFT 3.
class TimedPieceTest : public ::testing::Test {
protected:
    // The fixed (1, 1) shows RIGHT 3 (two taps link it) or, in `unlinkable`,
    // RIGHT 5 (nothing links it); the free piece on (3, 3) shows UP 3 and
    // links it from (2, 2) after one tap.
    static constexpr const char* kBoard = "0,0,0,0 | 0,0-3-0-0-0,9-3-0-0-0,0 | 0,0,0,0 | 0,0,0,3-0-0-0-3";
    static constexpr const char* kUnlinkable = "0,0,0,0 | 0,0-5-0-0-0,9-3-0-0-0,0 | 0,0,0,0 | 0,0,0,0";

    void Build(const char* grid) {
        b = std::make_unique<BoardFixture>(grid);
        piece = b->At(1, 2);
        timed = piece->GetComponent<ProblemSquare>();
    }
    void SetUp() override { Build(kBoard); }
    engine::GameObject& Label() { return timed->_timesTransform->gameObject(); }
    bool Tinted() { return !(timed->BodyImage->tint == engine::Color::White()); }
    void Tap() { b->h.Tap(b->Centre(1, 2)); }
    void Steps(float seconds) { b->h.StepSeconds(seconds); }

    std::unique_ptr<BoardFixture> b;
    Square* piece = nullptr;
    ProblemSquare* timed = nullptr;
};

TEST_F(TimedPieceTest, CountsDownAfterTheMoveAndTurnsBackAtZeroForOneMoreMove) {
    EXPECT_FALSE(Label().ActiveSelf()) << "no label while it waits";
    Tap();
    EXPECT_EQ(piece->sides, (SideCodes{0, 3, 0, 0}));
    EXPECT_EQ(timed->_currentTime, 0) << "armed: the countdown waits for the move";
    Steps(0.35f);
    ASSERT_EQ(b->finished.size(), 1u);
    EXPECT_TRUE(timed->_isChanged);
    EXPECT_TRUE(Label().ActiveSelf());
    EXPECT_EQ(timed->TimesText->text, "5");
    EXPECT_TRUE(Tinted());
    const engine::Transform& label = Label().transform();
    EXPECT_EQ(label.GetSiblingIndex(), label.Parent()->ChildCount() - 1) << "drawn above the board's pieces";
    EXPECT_NEAR(engine::Vector3::Distance(label.Position(), b->Centre(1, 2)), 0, 1e-3f) << "on the piece";
    Steps(2);
    EXPECT_EQ(timed->TimesText->text, "3");
    Steps(3);
    ASSERT_EQ(b->finished.size(), 2u) << "the turn back is one more move";
    EXPECT_EQ(piece->sides, (SideCodes{3, 0, 0, 0})) << "its codes turn back with it";
    EXPECT_FALSE(timed->_tap->enabled()) << "no taps while it turns back";
    Tap();
    Steps(ProblemSquare::kTurnBackSeconds);
    EXPECT_EQ(b->finished.size(), 2u) << "the tap during the turn back did nothing";
    EXPECT_TRUE(timed->_tap->enabled());
    EXPECT_FALSE(Tinted());
    EXPECT_FALSE(Label().ActiveSelf());
    EXPECT_EQ(ShownCodes(*piece), piece->sides) << "what it shows is what is checked";
    EXPECT_EQ(b->grid->CheckGrid(), BoardRules::BoardPasses(BoardLayout::Codes(b->pieces)))
        << "the board is as it was laid out";
}

TEST_F(TimedPieceTest, OnceTheLevelHasEndedItNeitherCountsNorTurnsBack) {
    Tap();
    Steps(1);
    ASSERT_TRUE(timed->_isChanged);
    const SideCodes turned = piece->sides;
    b->grid->EndPlay();  // lost by another move, say
    Steps(BombSquare::kBlastSeconds + PieceKinds::kTimedSeconds);
    EXPECT_EQ(b->finished.size(), 1u) << "no turn back, no move";
    EXPECT_EQ(piece->sides, turned);
    EXPECT_FALSE(Label().ActiveSelf()) << "its countdown is gone";
    EXPECT_FALSE(Tinted());
}

TEST_F(TimedPieceTest, LinkedByAnotherPieceBeforeTheTimeIsOutItKeepsItsTurn) {
    Tap();
    Steps(1);
    // The free piece under it: its UP 3 meets the timed piece's DOWN 3.
    b->h.Drag(b->Centre(3, 3), b->Centre(2, 2), 0.2f);
    b->h.Step();
    EXPECT_FALSE(timed->_isChanged) << "stopped";
    EXPECT_TRUE(timed->TimesText->text.empty());
    EXPECT_FALSE(Tinted());
    Steps(6);
    EXPECT_EQ(piece->sides, (SideCodes{0, 3, 0, 0})) << "no turn back";
    EXPECT_EQ(b->finished.size(), 2u) << "the tap and the drop";
}

TEST_F(TimedPieceTest, LinkedByItsOwnTurnTheCountdownStopsAtTheNextFrame) {
    Tap();
    Steps(0.35f);
    Tap();  // LEFT 3 meets the fixed piece's RIGHT 3
    Steps(ProblemSquare::kTurnBackSeconds + 0.05f);
    EXPECT_FALSE(timed->_isChanged);
    EXPECT_FALSE(Tinted());
    Steps(6);
    EXPECT_EQ(piece->sides, (SideCodes{0, 0, 3, 0}));
    EXPECT_EQ(b->finished.size(), 2u);
    EXPECT_TRUE(b->grid->CheckSquare(piece));
}

TEST_F(TimedPieceTest, AFirstTurnThatLinksItSetsUpNoVisibleCountdown) {
    Build("0,0,0,0 | 0,0-3-0-0-0,9-0-3-0-0,0 | 0,0,0,0 | 0,0,0,0");  // one tap: LEFT 3
    Tap();
    bool setUp = false;
    int labelFrames = 0;
    for (int i = 0; i < 40; ++i) {
        b->h.Step();
        setUp = setUp || timed->_isChanged;
        if (Label().ActiveSelf()) ++labelFrames;
    }
    EXPECT_TRUE(setUp) << "set up by the finish event";
    EXPECT_FALSE(timed->_isChanged) << "and stopped at the next frame";
    EXPECT_EQ(labelFrames, 0) << "no label flashes up";
    EXPECT_EQ(b->finished.size(), 1u);
    EXPECT_EQ(piece->sides, (SideCodes{0, 0, 3, 0}));
}

TEST_F(TimedPieceTest, ASecondTapDoesNotRestartTheCountdownAndTheTurnBackGoesToIt) {
    Build(kUnlinkable);
    Tap();
    Steps(2);
    const float before = timed->_currentTime;
    Tap();  // LEFT 3, still not linked
    Steps(0.35f);
    EXPECT_LT(timed->_currentTime, before) << "no restart";
    Steps(3);
    ASSERT_EQ(b->finished.size(), 3u) << "two turns and the turn back";
    Steps(ProblemSquare::kTurnBackSeconds);
    EXPECT_EQ(piece->sides, (SideCodes{0, 3, 0, 0})) << "back to how it was at the second tap";
    EXPECT_EQ(ShownCodes(*piece), piece->sides);
}

// The countdown moves without a tween: it tells the world it animates, so a
// window keeps stepping frames while it runs (and may sleep while it holds).
TEST_F(TimedPieceTest, APauseHoldsTheCountdownAndItsLabel) {
    auto animating = [&] { return b->h.world().Pending().particles; };
    Tap();
    Steps(1.35f);
    EXPECT_TRUE(animating()) << "counting down";
    timed->OnPause(true);
    const float left = timed->_currentTime;
    const std::string shown = timed->TimesText->text;
    Steps(10);
    EXPECT_EQ(timed->_currentTime, left);
    EXPECT_EQ(timed->TimesText->text, shown);
    EXPECT_EQ(b->finished.size(), 1u);
    EXPECT_FALSE(b->h.world().Pending().Any()) << "nothing moves while it holds";
    timed->OnPause(false);
    EXPECT_TRUE(animating());
    Steps(left + 0.1f);
    EXPECT_EQ(b->finished.size(), 2u) << "then it runs out from where it stood";
    Steps(ProblemSquare::kTurnBackSeconds);
    EXPECT_FALSE(animating()) << "turned back: the countdown is over";
}

TEST_F(TimedPieceTest, ATapDroppedMidTurnLeavesTheTurnBackSquare) {
    Build(kUnlinkable);
    Tap();
    b->h.Step(5);  // the turn is under way
    Tap();         // dropped by the turning piece
    Steps(6);
    EXPECT_EQ(piece->sides, (SideCodes{3, 0, 0, 0}));
    EXPECT_EQ(ShownCodes(*piece), piece->sides) << "back where it was, not at an angle";
    EXPECT_EQ(b->finished.size(), 2u);
}

TEST_F(TimedPieceTest, TheTimeRunningOutDuringATurnWaitsForItsEnd) {
    Build(kUnlinkable);
    Tap();
    Steps(0.35f + PieceKinds::kTimedSeconds - 0.1f);
    Tap();  // 0.1 s before the time is out: the turn ends after it
    Steps(1);
    EXPECT_EQ(b->finished.size(), 3u) << "the first turn, the second, the turn back";
    EXPECT_EQ(piece->sides, (SideCodes{0, 3, 0, 0}));
    EXPECT_EQ(ShownCodes(*piece), piece->sides);
}

TEST(TimedLabelTest, TheNearestWholeNumberTwoDigitsFromTen) {
    const std::pair<float, const char*> cases[] = {{12.3f, "12"}, {10.f, "10"}, {9.7f, "10"}, {9.4f, "9"},
                                                   {4.6f, "5"},   {0.4f, "0"},  {-0.2f, "0"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(ProblemSquare::Format(seconds), text) << seconds;
}

}  // namespace
