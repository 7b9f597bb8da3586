// Recording the board and putting it back (undo) on a real board, driven by
// injected input: every kind of move is taken back exactly, the pieces play
// on normally afterwards, and a piece caught in the middle of something is
// recorded as its last finished interaction left it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/TapGesture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/BoardMoves.h"
#include "game/board/BoardSnapshot.h"
#include "game/board/BombSquare.h"
#include "game/board/ProblemSquare.h"
#include "game/board/RotatableSquare.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/game/board/PieceDriver.h"

namespace {

using engine::Vector3;

// Walks the grid line by line and skips empty cells, so the order is fixed for a given layout. The
// tests take this list once, before any move: a bomb that has blown is no longer in the grid, and
// a list taken later would leave it out of the records.
std::vector<engine::Ref<Square>> PiecesOf(const Grid& grid) {
    std::vector<engine::Ref<Square>> out;
    for (auto& line : grid.Squares())
        for (auto& cell : line)
            if (cell) out.emplace_back(cell.Get());
    return out;
}

bool Near(Vector3 a, Vector3 b) {
    // Angles compare the short way round.
    return Vector3::Distance(a, b) < 1e-3f;
}

// Compares each axis by the shortest turn between the two angles, so a holder at 359.9999 degrees
// matches one at 0. A plain subtraction would see almost a full circle.
bool NearAngles(Vector3 a, Vector3 b) {
    return std::abs(engine::DeltaAngle(a.x, b.x)) < 1e-3f && std::abs(engine::DeltaAngle(a.y, b.y)) < 1e-3f &&
           std::abs(engine::DeltaAngle(a.z, b.z)) < 1e-3f;
}

// What differs between two records of a board, piece by piece; empty when none.
std::string Differences(const BoardSnapshot& want, const BoardSnapshot& got) {
    std::string out;
    // The loop below reads both records at the same index, so unequal sizes must end the
    // comparison here.
    if (want.Pieces().size() != got.Pieces().size()) return "a different number of pieces";
    for (size_t i = 0; i < want.Pieces().size(); ++i) {
        const PieceSnapshot &w = want.Pieces()[i], &g = got.Pieces()[i];
        const std::string at = "piece " + std::to_string(i) + ": ";
        // Entries are matched by index, so both records have to come from the same piece list in
        // the same order; otherwise this line reports every shifted entry.
        if (w.square != g.square) out += at + "another piece\n";
        if (w.onBoard != g.onBoard) out += at + "on the board or not\n";
        if (w.line != g.line || w.column != g.column) out += at + "cell\n";
        if (w.sides != g.sides) out += at + "side codes\n";
        if (!Near(w.holderPosition, g.holderPosition)) out += at + "holder's place\n";
        if (!NearAngles(w.holderAngles, g.holderAngles)) out += at + "holder's turn\n";
        if (w.timesLeft != g.timesLeft || w.tapped != g.tapped || w.exploded != g.exploded) out += at + "fuse\n";
        // Whether it counts must match exactly, while the time left is a float and may differ by a
        // thousandth of a second.
        if (w.counting != g.counting || std::abs(w.timeLeft - g.timeLeft) > 1e-3f) out += at + "countdown\n";
    }
    if (want.PlayEnded() != got.PlayEnded()) out += "play ended\n";
    return out;
}

// Every kind once: free (0, 0), stepped (1, 1), fixed (1, 2), edge (0, 3),
// flicked (2, 2), diagonal (3, 0), quarter turn (3, 3); then a half turn,
// a timed piece that one tap links and one it does not, and a bomb.
constexpr const char* kEveryKind =
    "3-1-0-0-0, 0, 0, 5-0-0-0-2 | 0, 7-0-1-0-0, 0-0-0-0-0, 0 | 0, 0, 6-2-0-0-0, 0 | 4-0-0-0-3, 0, 0, 1-0-0-2-1";
// An entry is the kind followed by the side codes in the order right, down, left, up. One tap
// moves each code a side clockwise, so the timed piece at (1, 1) goes from left 3 to up 3 and
// meets the down 3 of the fixed piece above it.
constexpr const char* kTurningKinds =
    "0, 0-0-3-0-0, 0, 0 | 9-0-0-0-3, 9-0-0-3-0, 8-1-2-0-0, 0 | 0, 2-1-0-0-0, 0, 0 | "
    "0, 0, 0, 0";

// Each legal move of both boards gets a fresh fixture, so no move sees what another left behind.
// The board is recorded, played, restored and played again, and the second play must end where the
// rules core says the first one does.
TEST(BoardSnapshotTest, EveryKindOfMoveIsTakenBackExactlyAndThePieceStillPlays) {
    for (const char* board : {kEveryKind, kTurningKinds}) {
        std::vector<PlacedPiece> start = BoardFixture(board).pieces;
        for (auto& move : BoardMoves::Moves(start)) {
            SCOPED_TRACE(move.Describe());
            BoardFixture b(board);
            auto pieces = PiecesOf(*b.grid);
            const BoardSnapshot before = BoardSnapshot::Capture(*b.grid, pieces);
            piecedriver::Play(b.h, *b.grid, b.pieces, move);
            ASSERT_EQ(b.finished.size(), 1u);
            // Guards the checks below: if the move had changed nothing, the comparison after the
            // restore would pass without proving anything.
            ASSERT_FALSE(Differences(before, BoardSnapshot::Capture(*b.grid, pieces)).empty())
                << "the move did something";

            before.Restore(*b.grid);
            b.h.Step();
            EXPECT_EQ(Differences(before, BoardSnapshot::Capture(*b.grid, pieces)), "");
            EXPECT_TRUE(piecedriver::Holds(*b.grid, start));
            // A second is longer than a 0.3 s turn, so a tween or callback that survived the
            // restore would have time to raise a further finish event.
            b.h.StepSeconds(1);
            EXPECT_EQ(b.finished.size(), 1u) << "taking it back raises nothing, nor does anything follow";

            // The same move again, from the restored board, as the first time.
            piecedriver::Play(b.h, *b.grid, b.pieces, move);
            EXPECT_TRUE(piecedriver::Holds(*b.grid, BoardMoves::Apply(start, move)));
            EXPECT_EQ(b.finished.size(), 2u);
            EXPECT_EQ(b.h.log().Count(engine::LogLevel::Error), 0u);
        }
    }
}

TEST(BoardSnapshotTest, APieceStillTurningIsRecordedAsItWasBeforeTheTap) {
    BoardFixture b("0,0,0,0 | 0,1-1-2-3-4,0,3-1-0-0-0 | 0,0,0,0 | 0,0,0,0");
    auto pieces = PiecesOf(*b.grid);
    const BoardSnapshot start = BoardSnapshot::Capture(*b.grid, pieces);
    b.h.Tap(b.Centre(1, 1));  // the turn runs 0.3 s
    ASSERT_TRUE(b.At(1, 1)->GetComponent<RotatableSquare>()->_isRotating);
    // The last argument is an earlier record to fall back on. The turn has begun but not finished,
    // so the new record has to agree with the start in every field.
    EXPECT_EQ(Differences(start, BoardSnapshot::Capture(*b.grid, pieces, nullptr, &start)), "");
    EXPECT_TRUE(BoardSnapshot::AnyUnfinished(pieces));

    // Put back mid-turn: the turn stops where the board was, and never finishes.
    start.Restore(*b.grid);
    // Checked before any frame is stepped: the restore itself must end the interaction, not the
    // next update.
    EXPECT_FALSE(BoardSnapshot::AnyUnfinished(pieces));
    b.h.StepSeconds(1);
    EXPECT_TRUE(b.finished.empty());
    EXPECT_EQ(Differences(start, BoardSnapshot::Capture(*b.grid, pieces)), "");
    b.h.Tap(b.Centre(1, 1));
    b.h.StepSeconds(0.4f);
    // Codes 1, 2, 3, 4 move one side on and the last wraps to the front, giving 4, 1, 2, 3. If the
    // interrupted turn had also been applied, the result would be 3, 4, 1, 2.
    EXPECT_EQ(b.At(1, 1)->sides, (SideCodes{4, 1, 2, 3})) << "it turns again, once";
    EXPECT_EQ(b.finished.size(), 1u);
}

TEST(BoardSnapshotTest, ASlideOrADragUnderWayIsTakenBackWithoutAMove) {
    struct Case {
        const char* name;
        bool flick;
    };
    for (const Case& c : {Case{"slide", true}, Case{"drag", false}}) {
        SCOPED_TRACE(c.name);
        BoardFixture b(c.flick ? "0,0,0,0 | 6-1-0-0-0,0,0,0 | 0,0,0,0 | 0,0,0,0"
                               : "0,0,0,0 | 3-1-0-0-0,0,0,0 | 0,0,0,0 | 0,0,0,0");
        auto pieces = PiecesOf(*b.grid);
        const BoardSnapshot start = BoardSnapshot::Capture(*b.grid, pieces);
        if (c.flick) {
            b.h.Flick(b.Centre(1, 0), {150, 0});
        } else {
            // The finger stays down after two moves, so the piece is held away from its cell when
            // the board is recorded and restored.
            b.PressAt(b.Centre(1, 0));
            b.MoveBy({2, 0, 0});
            b.MoveBy({2, 0, 0});
            EXPECT_TRUE(BoardSnapshot::AnyHeld(pieces));
        }
        ASSERT_TRUE(BoardSnapshot::AnyUnfinished(pieces));
        EXPECT_EQ(Differences(start, BoardSnapshot::Capture(*b.grid, pieces, nullptr, &start)), "");
        start.Restore(*b.grid);
        // The release comes after the restore on purpose: letting go of a piece that has already
        // been put back must neither drop it elsewhere nor count as a move.
        if (!c.flick) b.Release();
        b.h.StepSeconds(1);
        EXPECT_TRUE(b.finished.empty());
        EXPECT_EQ(Differences(start, BoardSnapshot::Capture(*b.grid, pieces)), "");
        EXPECT_EQ(b.At(1, 0), pieces.front().Get()) << "still on its cell";
    }
}

TEST(BoardSnapshotTest, ABlownBombComesBackWithItsFuseAndBlowsAgain) {
    BoardFixture b("0,0,0,0 | 0,8-1-0-0-0,0,0 | 0,0,0,0 | 0-0-0-0-0,0,0,0");
    Square* piece = b.At(1, 1);
    auto* bomb = piece->GetComponent<BombSquare>();
    // These references turn false once their object is destroyed, which lets the test tell a
    // hidden holder and label from destroyed ones.
    engine::Ref<engine::GameObject> holder = &b.Holder(1, 1).gameObject();
    engine::Ref<engine::GameObject> label = &bomb->TimesText->gameObject();
    auto pieces = PiecesOf(*b.grid);
    // Two of the fuse's three taps. Each wait outlasts the turn, because a tap made during a turn
    // is dropped and would burn nothing.
    for (int i = 0; i < 2; ++i) {
        b.h.Tap(b.Centre(1, 1));
        b.h.StepSeconds(0.35f);
    }
    const BoardSnapshot oneLeft = BoardSnapshot::Capture(*b.grid, pieces);
    // The third quarter turn brings the bomb's code from right, by way of down and left, to up,
    // where no piece meets it. The board stays unsolved, as it must for the blast to happen.
    b.h.Tap(b.Centre(1, 1));
    b.h.StepSeconds(0.35f + BombSquare::kBlastSeconds + 0.1f);
    ASSERT_EQ(b.finished.size(), 4u) << "three turns and the blast";
    ASSERT_EQ(b.At(1, 1), nullptr);
    EXPECT_TRUE(BoardSnapshot::IsAftermath(*piece)) << "the blast follows the turn that lit it";
    ASSERT_TRUE(holder && label) << "hidden, kept for an undo";
    EXPECT_FALSE(holder->ActiveSelf());
    EXPECT_FALSE(label->ActiveSelf());

    oneLeft.Restore(*b.grid);
    b.h.Step();
    EXPECT_EQ(b.At(1, 1), piece);
    EXPECT_TRUE(holder->ActiveSelf());
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_EQ(bomb->TimesText->text, "1");
    EXPECT_FALSE(bomb->Exploded());
    EXPECT_EQ(Differences(oneLeft, BoardSnapshot::Capture(*b.grid, pieces)), "");
    b.h.Tap(b.Centre(1, 1));
    b.h.StepSeconds(0.35f + BombSquare::kBlastSeconds + 0.1f);
    // Four events before the restore and two after it; the restore adds none.
    EXPECT_EQ(b.finished.size(), 6u) << "its last turn and its blast, again";
    EXPECT_EQ(b.At(1, 1), nullptr);
}

TEST(BoardSnapshotTest, ALitBombPutBackBurnsAgain) {
    BoardFixture b("0,0,0,0 | 0,8-1-0-0-0,0,0 | 0,0,0,0 | 1-1-0-0-0,0,0,0");
    auto pieces = PiecesOf(*b.grid);
    for (int i = 0; i < 3; ++i) {
        b.h.Tap(b.Centre(1, 1));
        b.h.StepSeconds(0.35f);
    }
    // The last turn has ended but the blast has not come, so this record holds a bomb with no taps
    // left that is still on the board.
    const BoardSnapshot lit = BoardSnapshot::Capture(*b.grid, pieces);  // burning
    b.h.StepSeconds(BombSquare::kBlastSeconds + 0.1f);
    ASSERT_EQ(b.At(1, 1), nullptr);
    // Counted after the first blast, so the one extra move expected at the end can only be the
    // second blast.
    const size_t moves = b.finished.size();
    lit.Restore(*b.grid);
    b.h.Step();
    ASSERT_NE(b.At(1, 1), nullptr);
    b.h.StepSeconds(BombSquare::kBlastSeconds + 0.1f);
    EXPECT_EQ(b.At(1, 1), nullptr) << "lit, it blows up again";
    EXPECT_EQ(b.finished.size(), moves + 1);
}

TEST(BoardSnapshotTest, ATimedPieceComesBackCountingOrStill) {
    // Its UP 3 links nothing where it is: every tap starts its countdown.
    BoardFixture b("0,0,0,0 | 0,9-0-0-0-3,0,0 | 0,0,0,0 | 0,0,0,0");
    Square* piece = b.At(1, 1);
    auto* timed = piece->GetComponent<ProblemSquare>();
    auto pieces = PiecesOf(*b.grid);
    const BoardSnapshot still = BoardSnapshot::Capture(*b.grid, pieces);
    b.h.Tap(b.Centre(1, 1));
    // The turn takes 0.3 s and the countdown starts when it ends, so about one second of the
    // countdown has gone by. The tolerance below allows for whole frames.
    b.h.StepSeconds(1.3f);
    ASSERT_TRUE(timed->Counting());
    const BoardSnapshot counting = BoardSnapshot::Capture(*b.grid, pieces);
    EXPECT_TRUE(counting.Pieces().front().counting);
    EXPECT_NEAR(counting.Pieces().front().timeLeft, timed->BackTime - 1.f, 0.05f);

    // Longer than what is left of the countdown, so the turn back is sure to have been raised.
    b.h.StepSeconds(timed->BackTime);  // it runs out and turns back
    ASSERT_EQ(b.finished.size(), 2u);
    EXPECT_FALSE(timed->Counting());

    counting.Restore(*b.grid);
    b.h.Step();
    EXPECT_TRUE(timed->Counting()) << "counting again from where it was";
    EXPECT_EQ(timed->BodyImage->tint, timed->NewColor);
    // The restored record is from after the tap, so up 3 stands at right 3 again; the next turn
    // back returns it to up.
    EXPECT_EQ(piece->sides, (SideCodes{3, 0, 0, 0}));
    b.h.StepSeconds(timed->BackTime);
    EXPECT_EQ(b.finished.size(), 3u) << "and turns back again";
    EXPECT_EQ(piece->sides, (SideCodes{0, 0, 0, 3}));
    // Taps are switched off while the piece turns back, so the next tap needs that turn to be
    // over.
    b.h.StepSeconds(0.4f);

    // Put back mid-countdown to before the tap: the countdown stops.
    b.h.Tap(b.Centre(1, 1));
    b.h.StepSeconds(1);
    ASSERT_TRUE(timed->Counting());
    still.Restore(*b.grid);
    // Waits past a full countdown, so one that was still running would have shown itself as a
    // fifth event.
    b.h.StepSeconds(timed->BackTime + 1);
    EXPECT_FALSE(timed->Counting());
    EXPECT_EQ(b.finished.size(), 4u) << "the tap's turn only; no turn back";
    EXPECT_EQ(timed->BodyImage->tint, engine::Color::White());
    EXPECT_TRUE(timed->_tap->enabled());
    EXPECT_EQ(Differences(still, BoardSnapshot::Capture(*b.grid, pieces)), "");
}

TEST(BoardSnapshotTest, ATurnBackIsTheAftermathOfTheTapAndIsRecordedAsItEnds) {
    BoardFixture b("0,0,0,0 | 0,9-0-0-0-3,0,0 | 0,0,0,0 | 0,0,0,0");
    Square* piece = b.At(1, 1);
    auto pieces = PiecesOf(*b.grid);
    const BoardSnapshot start = BoardSnapshot::Capture(*b.grid, pieces);
    std::vector<BoardSnapshot> recorded;
    std::vector<bool> aftermath;
    // Records from inside the finish event, naming the piece that raised it and giving the start
    // as the fallback. The lists are filled in event order: the tap's turn first, then the turn
    // back.
    piece->OnInteracionFinish.Subscribe([&](Square* s) {
        aftermath.push_back(BoardSnapshot::IsAftermath(*s));
        recorded.push_back(BoardSnapshot::Capture(*b.grid, pieces, s, &start));
    });
    b.h.Tap(b.Centre(1, 1));
    b.h.StepSeconds(0.4f);
    // The tap's turn ends at about 0.3 s and the countdown runs from there, so this stops just
    // after the turn back has been raised.
    b.h.StepSeconds(piece->GetComponent<ProblemSquare>()->BackTime + 0.05f);
    ASSERT_EQ(aftermath, (std::vector<bool>{false, true}));
    EXPECT_TRUE(recorded[0].Pieces().front().counting) << "the tap's record counts down";
    // The turn back is recorded where it ends: as the board started.
    EXPECT_EQ(Differences(start, recorded[1]), "");
}

}  // namespace
