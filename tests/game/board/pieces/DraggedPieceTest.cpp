// The dragged pieces on a real board, driven by injected pointer input.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/TransformGesture.h"
#include "engine/physics/Collider2D.h"
#include "game/board/BoardGeometry.h"
#include "game/board/DiagonalSquare.h"
#include "game/board/DraggableSquare.h"
#include "game/board/EdgeSquare.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using engine::Vector3;

constexpr float kPitch = BoardGeometry::kCellPitch;
// Four columns and four rows lie symmetrically about the origin, so their centres fall at -1.5,
// -0.5, 0.5 and 1.5 pitches on either axis.
constexpr float kOuter = 1.5f * kPitch;  // the outer cell centres

// Compares x and y only. Depth is left out because a holder may stand nearer the viewer than its
// cell; the drop test checks z on its own.
void ExpectAt(const engine::Transform& holder, Vector3 at, const std::string& what = {}) {
    EXPECT_NEAR(holder.Position().x, at.x, 1e-3f) << what;
    EXPECT_NEAR(holder.Position().y, at.y, 1e-3f) << what;
}

// Presses on the piece at (line, column) and moves the finger by each change in turn.
void DragBy(BoardFixture& b, int line, int column, const std::vector<Vector3>& changes) {
    // The finger stays down when this returns, so a test can look at the piece in mid-drag. The
    // caller ends the drag with Release, a pause or a lost pointer.
    b.PressAt(b.Centre(line, column));
    for (auto& d : changes) b.MoveBy(d);
}

TEST(DraggableSquareTest, FollowsTheFingerButKeepsItsCentreOnTheOuterCellCentres) {
    BoardFixture b("0,0,0,0 | 0,3-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0");
    engine::Transform& holder = b.Holder(1, 1);
    DragBy(b, 1, 1, {{1, -0.5f}});
    ExpectAt(holder, b.Centre(1, 1) + Vector3{1, -0.5f}, "follows the finger");
    // Each axis is held separately: the first change pins x at the right limit while y is still
    // free, and the second then pins y at the top.
    b.MoveBy({20, 0});
    b.MoveBy({0, 20});
    ExpectAt(holder, {kOuter, kOuter}, "held on the line through the outer centres");
    // Long enough to cross the whole board from beyond the opposite limits. The finger's offset
    // from the start cell goes from (21, 19.5) to (-19, -20.5).
    b.MoveBy({-40, -40});
    ExpectAt(holder, {-kOuter, -kOuter});
}

TEST(DraggableSquareTest, DropOnAnEmptyCellSnapsThereAndCountsOneMove) {
    BoardFixture b("0,0,0,0 | 0,3-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0");
    // Piece and holder are looked up before the drag, because the lookup goes by cell and (1, 1)
    // is empty after the drop.
    Square* piece = b.At(1, 1);
    engine::Transform& holder = b.Holder(1, 1);
    // The two changes add up to (4.1, -4.3). The final position can match the centre of (2, 2)
    // only if the drop really snaps the piece.
    DragBy(b, 1, 1, {{2, -2}, {2.1f, -2.3f}});  // over (2, 2), off its centre
    EXPECT_EQ(b.Sounds(), std::vector<int>{2}) << "the drag's sound";
    b.Release();
    EXPECT_EQ(b.finished, std::vector<Square*>{piece}) << "counted at once, while the snap still runs";
    EXPECT_EQ(b.Sounds(), (std::vector<int>{2, 3}));
    // The grid's record of its cells and the piece's own line and column must change together; the
    // checks cover both, and that the old cell was freed.
    EXPECT_EQ(b.At(2, 2), piece);
    EXPECT_EQ(b.At(1, 1), nullptr);
    EXPECT_EQ(piece->currentLine, 2);
    EXPECT_EQ(piece->currentColumn, 2);
    b.h.StepSeconds(0.1f);
    ExpectAt(holder, b.Centre(2, 2));
    EXPECT_NEAR(holder.Position().z, b.Centre(2, 2).z - 1, 1e-4f) << "one unit nearer the viewer";
}

TEST(DraggableSquareTest, ADropWhereItCannotLandGlidesBackAtNoCost) {
    struct Case {
        const char* name;
        Vector3 change;
    };
    // The first change is too short to leave (1, 1). The second puts the piece exactly on the
    // centre of (1, 2), so it is refused for the piece standing there and not for poor aim.
    for (auto c : {Case{"its own cell", {1.2f, 0.8f}}, Case{"an occupied cell", {kPitch, 0}}}) {
        SCOPED_TRACE(c.name);
        BoardFixture b("0,0,0,0 | 0,3-0-0-0-0,0-0-0-0-0,0 | 0,0,0,0 | 0,0,0,0");
        Square* piece = b.At(1, 1);
        engine::Transform& holder = b.Holder(1, 1);
        DragBy(b, 1, 1, {c.change});
        b.Release();
        EXPECT_EQ(b.Sounds(), std::vector<int>{2}) << "sound 3 waits for the return";
        // The two waits bracket the glide: it must not be over after these four steps, yet must
        // have arrived 0.04 s later. Sound 3 is checked on both sides of the arrival.
        b.h.Step(4);  // the glide's first step was in the release frame
        EXPECT_GT(engine::Vector3::Distance(holder.Position(), b.Centre(1, 1)), 0.01f) << "still gliding";
        b.h.StepSeconds(0.04f);
        ExpectAt(holder, b.Centre(1, 1), "back in 0.1 s");
        EXPECT_EQ(b.Sounds(), (std::vector<int>{2, 3})) << "sound 3 on arrival";
        EXPECT_TRUE(b.finished.empty());
        EXPECT_EQ(b.At(1, 1), piece);
    }
}

TEST(DraggableSquareTest, APauseAbandonsTheDragUnderWay) {
    struct Case {
        const char* name;
        // Whether OnPause(false) comes before or after the finger is lifted. Either way the drag
        // that the pause cut short must stay dead.
        bool resumeBeforeRelease;
    };
    for (auto c : {Case{"released while paused", false}, Case{"resumed with the finger still down", true}}) {
        SCOPED_TRACE(c.name);
        BoardFixture b("0,0,0,0 | 0,3-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0");
        Square* piece = b.At(1, 1);
        auto* drag = piece->GetComponent<DraggableSquare>();
        engine::Transform& holder = b.Holder(1, 1);
        // Without the pause, a release here would be a valid move to (1, 2), so an empty finished
        // list later shows that the pause cancelled it.
        DragBy(b, 1, 1, {{kPitch, 0}});  // over the empty (1, 2)
        drag->OnPause(true);
        // The return runs while the piece is still paused: no resume or release is needed to bring
        // it home.
        b.h.StepSeconds(0.12f);
        ExpectAt(holder, b.Centre(1, 1), "back where the drag began");
        if (c.resumeBeforeRelease) {
            // Resuming lets the piece take new drags but must not pick up the old one, even though
            // the finger never left the screen.
            drag->OnPause(false);
            b.MoveBy({kPitch, 0});  // would carry the piece on to (1, 2)
        }
        b.Release();
        if (!c.resumeBeforeRelease) drag->OnPause(false);
        b.h.StepSeconds(0.2f);
        EXPECT_TRUE(b.finished.empty()) << "the release of an abandoned drag does nothing";
        EXPECT_EQ(b.At(1, 1), piece);
        ExpectAt(holder, b.Centre(1, 1));

        // The same press and change as the abandoned drag, now with a count of one. This shows
        // that neither order of resume and release leaves the piece stuck or subscribed to
        // nothing.
        DragBy(b, 1, 1, {{kPitch, 0}});
        b.Release();
        EXPECT_EQ(b.finished.size(), 1u) << "the next drag works";
        EXPECT_EQ(b.At(1, 2), piece);
    }
}

TEST(DraggableSquareTest, TheDraggedPieceIsDrawnOverTheOthers) {
    // (2, 2) is built after (1, 1): its holder comes later and is drawn over it.
    BoardFixture b("0,0,0,0 | 0,3-0-0-0-0,0,0 | 0,0,1-0-0-0-0,0 | 0,0,0,0");
    engine::Transform& holder = b.Holder(1, 1);
    engine::Transform& board = *holder.Parent();
    // A precondition for the check below: if the holder were the last child already, the test
    // would pass without the drag reordering anything.
    ASSERT_NE(board.GetChild(board.ChildCount() - 1), &holder);
    DragBy(b, 1, 1, {{1, -1}});
    EXPECT_EQ(board.GetChild(board.ChildCount() - 1), &holder) << "drawn last while it moves";
    b.Release();
}

TEST(DraggableSquareTest, OneFingerAtATimeWhileADraggedPieceIsOnTheBoard) {
    {
        BoardFixture turningOnly("0,0,0,0 | 0,1-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0");
        EXPECT_TRUE(engine::Input::MultiTouchEnabled()) << "a board without dragged pieces leaves it on";
    }
    BoardFixture b("0,0,0,0 | 0,3-0-0-0-0,0,0 | 0,0,3-0-0-0-0,0 | 0,0,0,0");
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
    // Finger 0 stays down on (1, 1) throughout, so the second finger arrives while a drag is under
    // way.
    DragBy(b, 1, 1, {{1, 0}});
    // A second finger on the other dragged piece moves nothing.
    b.h.Press(b.Centre(2, 2), 1);
    // These calls take absolute positions and a finger number, unlike MoveBy, which shifts the
    // fixture's own finger by a change.
    b.h.Move(b.Centre(2, 2) + Vector3{kPitch, 0, 0}, 1);
    b.h.Move(b.Centre(2, 2) + Vector3{kPitch, 0.1f, 0}, 1);
    ExpectAt(b.Holder(2, 2), b.Centre(2, 2), "the second finger is ignored");
    b.h.Release(b.Centre(2, 2) + Vector3{kPitch, 0.1f, 0}, 1);
    b.Release();
    b.h.StepSeconds(0.2f);
    // The second finger was lifted over the empty (2, 3), where a drag it had started would have
    // landed. The piece must therefore still fill (2, 2).
    EXPECT_NE(b.At(2, 2), nullptr);
    EXPECT_EQ(b.At(2, 3), nullptr);
}

TEST(DraggableSquareTest, AResumeWithoutAPauseDoesNotDoubleTheDrag) {
    BoardFixture b("0,0,0,0 | 0,3-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0");
    // No pause came first. If resuming simply added the gesture's handlers again, one change of a
    // pitch would be applied twice and carry the piece to (1, 3) instead of (1, 2).
    b.At(1, 1)->GetComponent<DraggableSquare>()->OnPause(false);
    DragBy(b, 1, 1, {{kPitch, 0}});
    ExpectAt(b.Holder(1, 1), b.Centre(1, 2));
    b.Release();
    EXPECT_EQ(b.finished.size(), 1u);
}

// Diagonal: each change moves the piece by the mean of its two parts along
// the chosen diagonal.
TEST(DiagonalSquareTest, TheFirstChangeChoosesTheDiagonalAndAChangeBackTurnsIt) {
    struct Step {
        Vector3 change;
        int x, y;       // the direction after it
        Vector3 moved;  // the holder's displacement by it
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The distance is the mean of the sizes of the two parts, and the sign comes from the
    // direction. (3, 1) gives (3 + 1) / 2 = 2 along (1, 1). (1, -4) gives (1 + 4) / 2 = 2.5 along
    // (-1, -1), and not the 1.5 that a signed mean would give. (0, 2) gives 1 along (-1, 1).
    const Case cases[] = {
        {"(3, 1), then back (-2, -1), then (1, -4) across the line",
         {{{3, 1}, 1, 1, {2, 2}}, {{-2, -1}, -1, -1, {-1.5f, -1.5f}}, {{1, -4}, -1, -1, {-2.5f, -2.5f}}}},
        {"straight up: a part of 0 counts as negative", {{{0, 2}, -1, 1, {-1, 1}}}},
        {"along the other diagonal, then back", {{{-1, 1}, -1, 1, {-1, 1}}, {{1, -1}, 1, -1, {1, -1}}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture b("0,0,0,0 | 0,0,0,0 | 0,4-0-0-0-0,0,0 | 0,0,0,0");
        auto* diagonal = b.At(2, 1)->GetComponent<DiagonalSquare>();
        engine::Transform& holder = b.Holder(2, 1);
        b.PressAt(b.Centre(2, 1));
        Vector3 at = b.Centre(2, 1);
        for (auto& s : c.steps) {
            b.MoveBy(s.change);
            // Expected positions add up from step to step, so an error in one change also shows in
            // those after it.
            at = at + s.moved;
            EXPECT_EQ(diagonal->currentX, s.x);
            EXPECT_EQ(diagonal->currentY, s.y);
            ExpectAt(holder, at);
        }
        b.Release();
        // Zero in both fields means that no diagonal is chosen. A direction left over here would
        // bind the next drag to the old line.
        EXPECT_EQ(diagonal->currentX, 0) << "the next drag chooses afresh";
        EXPECT_EQ(diagonal->currentY, 0);
    }
}

TEST(DiagonalSquareTest, StopsBeforeAnOccupiedCellAndAtTheBounds) {
    struct Case {
        const char* name;
        const char* grid;
        int line, column;
        Vector3 change;
        int endLine, endColumn;  // where the release leaves it
    };
    // Up and to the right lowers the line and raises the column: from (3, 0) the path runs over
    // (2, 1) to (1, 2). With a piece on (1, 2) the last free cell is (2, 1), whether the finger
    // creeps or leaps.
    const Case cases[] = {
        {"the next diagonal cell is occupied",
         "0,0,0,0 | 0,0,0-0-0-0-0,0 | 0,4-0-0-0-0,0,0 | 0,0,0,0",
         2,
         1,
         {0.5f, 0.5f},
         2,
         1},
        {"a step past the corner's centre", "0,0,0,4-0-0-0-0 | 0,0,0,0 | 0,0,0,0 | 0,0,0,0", 0, 3, {0.5f, 0.5f}, 0, 3},
        {"up to the piece in the way, and no further",
         "0,0,0,0 | 0,0,0-0-0-0-0,0 | 0,0,0,0 | 4-0-0-0-0,0,0,0",
         3,
         0,
         {0.5f, 0.5f},
         2,
         1},
        {"one fast change does not jump the piece in the way",
         "0,0,0,0 | 0,0,0-0-0-0-0,0 | 0,0,0,0 | 4-0-0-0-0,0,0,0",
         3,
         0,
         {13.2f, 13.2f},
         2,
         1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture b(c.grid);
        Square* piece = b.At(c.line, c.column);
        engine::Transform& holder = b.Holder(c.line, c.column);
        b.PressAt(b.Centre(c.line, c.column));
        // Forty changes of 0.5 ask for 20 units on each axis, well past the stop. The fast case
        // needs only a few, since its first change alone is 13.2 units.
        int changes = c.change.x < 1 ? 40 : 3;
        for (int i = 0; i < changes; ++i) {
            b.MoveBy(c.change);
            // Finds the cell under the holder by a point query on the piece's cell layer, so a
            // cell collider must lie there after every change. Checking each time catches a piece
            // that crosses an occupied cell and comes back, which the end position would hide.
            auto [l, k] =
                b.grid->FindCellPosition(&engine::Physics2D::OverlapPoint(
                                              holder.Position().xy(), piece->GetComponent<DiagonalSquare>()->cellLayer)
                                              ->transform());
            // The piece's own cell is accepted as well, because the grid still lists the piece
            // there until a drop moves it.
            ASSERT_TRUE(b.grid->IsEmpity(l, k) || b.At(l, k) == piece) << "over an occupied cell after change " << i;
        }
        b.Release();
        b.h.StepSeconds(0.2f);
        EXPECT_EQ(b.At(c.endLine, c.endColumn), piece);
        ExpectAt(holder, b.Centre(c.endLine, c.endColumn));
    }
}

TEST(DiagonalSquareTest, ADragAbandonedByAPauseLeavesTheNextDragFreeToChoose) {
    BoardFixture b("0,0,0,0 | 0,0,0,0 | 0,4-0-0-0-0,0,0 | 0,0,0,0");
    auto* diagonal = b.At(2, 1)->GetComponent<DiagonalSquare>();
    // Chooses the up-right diagonal. The later change (-1, 1) lies across it, so a direction kept
    // from this drag would stop the piece from following.
    DragBy(b, 2, 1, {{1, 1}});
    diagonal->OnPause(true);
    // The release arrives while the piece is paused, so clearing the chosen direction cannot
    // depend on a normal end of the drag.
    b.Release();
    diagonal->OnPause(false);
    b.h.StepSeconds(0.2f);
    engine::Transform& holder = b.Holder(2, 1);
    DragBy(b, 2, 1, {{-1, 1}});
    ExpectAt(holder, b.Centre(2, 1) + Vector3{-1, 1}, "the other diagonal");
}

// Edge: around the outer ring only.
TEST(EdgeSquareTest, RunsAlongTheRingOnly) {
    struct Case {
        const char* name;
        const char* grid;
        int line, column;
        Vector3 change;
        int count;
        Vector3 moved;  // the holder's displacement after the changes
    };
    // Displacements are the changes summed along the one permitted axis, up to a stop. The first
    // case asks for 24 * 0.5 = 12 units but halts one pitch along, before the piece on (0, 2). At
    // the corner, 4 * 0.5 = 2 to the right wins and the downward 0.3 is dropped; with the sideways
    // part pointing off the board, the piece goes down by 2 instead.
    const Case cases[] = {
        {"top row to the right, stopping in front of a piece",
         "5-0-0-0-0,0,0-0-0-0-0,0 | 0,0,0,0 | 0,0,0,0 | 0,0,0,0",
         0,
         0,
         {0.5f, 0},
         24,
         {kPitch, 0}},
        {"a middle row: held on its column",
         "0,0,0,0 | 5-0-0-0-0,0,0,0 | 0,0,0,0 | 0,0,0,0",
         1,
         0,
         {0.5f, 0},
         10,
         {0, 0}},
        {"corner, down and to the right: horizontal wins",
         "5-0-0-0-0,0,0,0 | 0,0,0,0 | 0,0,0,0 | 0,0,0,0",
         0,
         0,
         {0.5f, -0.3f},
         4,
         {2, 0}},
        {"corner, down and to the left: down the column",
         "5-0-0-0-0,0,0,0 | 0,0,0,0 | 0,0,0,0 | 0,0,0,0",
         0,
         0,
         {-0.3f, -0.5f},
         4,
         {0, -2}},
        {"no further than MaxVelocity a change",
         "5-0-0-0-0,0,0,0 | 0,0,0,0 | 0,0,0,0 | 0,0,0,0",
         0,
         0,
         {3, 0},
         1,
         {kPitch / 2, 0}},
        {"off the ring it never moves",
         "0,0,0,0 | 0,5-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0",
         1,
         1,
         {0.5f, 0.5f},
         10,
         {0, 0}},
        {"bottom row to the left, off the corner",
         "0,0,0,0 | 0,0,0,0 | 0,0,0,0 | 0,0,0,5-0-0-0-0",
         3,
         3,
         {-0.5f, 0},
         8,
         {-4, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture b(c.grid);
        engine::Transform& holder = b.Holder(c.line, c.column);
        b.PressAt(b.Centre(c.line, c.column));
        for (int i = 0; i < c.count; ++i) b.MoveBy(c.change);
        // The finger is still down, so this is the dragged position before any snap. That is why
        // it can lie between two cell centres.
        ExpectAt(holder, b.Centre(c.line, c.column) + c.moved);
    }
}

TEST(EdgeSquareTest, TurnsACornerOnceItRestsOnTheCornerCell) {
    BoardFixture b("0,0,5-0-0-0-0,0 | 0,0,0,0 | 0,0,0,0 | 0,0,0,0");
    Square* piece = b.At(0, 2);
    engine::Transform& holder = b.Holder(0, 2);
    b.PressAt(b.Centre(0, 2));
    // Four changes ask for 2 units to the right, too little to reach the corner, so the downward
    // parts must have no effect yet.
    for (int i = 0; i < 4; ++i) b.MoveBy({0.5f, -0.5f});  // right and down: right first
    EXPECT_NEAR(holder.Position().y, b.Centre(0, 2).y, 1e-3f) << "still on the top row";
    for (int i = 0; i < 12; ++i) b.MoveBy({0.5f, -0.5f});
    // The turn must happen with x on the column's centre line; a piece that cut the corner would
    // show an x short of it.
    EXPECT_NEAR(holder.Position().x, kOuter, 1e-3f) << "on the right column";
    EXPECT_LT(holder.Position().y, b.Centre(0, 3).y - 1) << "and on its way down";
    for (int i = 0; i < 10; ++i) b.MoveBy({0, -0.5f});
    b.Release();
    EXPECT_EQ(b.At(2, 3), piece);
    EXPECT_EQ(b.finished.size(), 1u);
}

}  // namespace

namespace {

// The pointer of a drag taken away without a release: the piece goes back
// to its cell at no cost, and the next drag works.
TEST(DraggableSquareTest, ADragWhosePointerIsTakenAwayGoesBack) {
    // Three ways for a drag to end without a release reaching the gesture; they must all have the
    // same outcome.
    enum class Taken { FocusLost, RecogniserOff, Cancelled };
    struct Case {
        const char* name;
        const char* grid;
        Taken how;
    };
    for (auto c : {Case{"focus lost, free piece", "0,0,0,0 | 0,3-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0", Taken::FocusLost},
                   Case{"focus lost, stepped piece", "0,0,0,0 | 0,7-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0", Taken::FocusLost},
                   Case{"recogniser off", "0,0,0,0 | 0,3-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0", Taken::RecogniserOff},
                   // As a release outside the window is.
                   Case{"pointer cancelled", "0,0,0,0 | 0,3-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0", Taken::Cancelled}}) {
        SCOPED_TRACE(c.name);
        BoardFixture b(c.grid);
        Square* piece = b.At(1, 1);
        auto* gesture = piece->GetComponent<engine::TransformGesture>();
        b.PressAt(b.Centre(1, 1));
        // Moves 4.4 units in four parts. The same path serves the free piece, which follows the
        // finger, and the stepped one, which jumps when the finger is over the cell.
        for (int i = 0; i < 4; ++i) b.MoveBy({1.1f, 0});  // over (1, 2)
        if (c.how == Taken::FocusLost) {
            b.h.LoseFocus();
        } else if (c.how == Taken::Cancelled) {
            b.h.CancelPointer();
        } else {
            // No frame passes between the two calls, so switching off must end the drag by itself.
            // Switching on again only makes the later drag possible.
            gesture->SetEnabled(false);
            gesture->SetEnabled(true);
        }
        b.h.StepSeconds(0.2f);
        // The piece has had time to go home, and this release belongs to a drag that no longer
        // exists. It must not count a move or shift the piece.
        b.Release();
        b.h.StepSeconds(0.2f);
        EXPECT_TRUE(b.finished.empty());
        EXPECT_EQ(b.At(1, 1), piece);
        ExpectAt(b.Holder(1, 1), b.Centre(1, 1));
        b.PressAt(b.Centre(1, 1));
        for (int i = 0; i < 4; ++i) b.MoveBy({1.1f, 0});
        b.Release();
        EXPECT_EQ(b.At(1, 2), piece) << "the next drag works";
    }
}

}  // namespace
