// The flicked and stepped pieces on a real board, driven by injected pointer input.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Motion.h"
#include "game/board/FlickerSquare.h"
#include "game/board/StepSquare.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Checks x and y only; depth plays no part in where a piece rests on the board.
void ExpectAt(const engine::Transform& holder, Vector3 at, const std::string& what = {}) {
    EXPECT_NEAR(holder.Position().x, at.x, 1e-3f) << what;
    EXPECT_NEAR(holder.Position().y, at.y, 1e-3f) << what;
}

TEST(FlickerSquareTest, MoreThanFortyFiveDegreesFromTheHorizontalIsVertical) {
    struct Case {
        Vector2 flick, direction;
    };
    // The larger part decides, and its sign gives the direction: (10, 9) goes right and (9, 10)
    // goes up. The length of the flick is lost, so (0, -3) gives (0, -1).
    const Case cases[] = {
        {{10, 9}, {1, 0}},   {{9, 10}, {0, 1}},  {{-10, -4}, {-1, 0}},
        {{2, -10}, {0, -1}}, {{10, 10}, {1, 0}}, {{-10, 10}, {-1, 0}},  // exactly 45 and 135 degrees: horizontal
        {{0, -3}, {0, -1}},
    };
    for (auto& c : cases) {
        Vector2 d = FlickerSquare::GetDirection(c.flick);
        // Exact comparison is right here, as the parts of a direction are whole numbers: -1, 0 or
        // 1.
        EXPECT_EQ(d.x, c.direction.x) << c.flick.x << ", " << c.flick.y;
        EXPECT_EQ(d.y, c.direction.y) << c.flick.x << ", " << c.flick.y;
    }
}

TEST(FlickerSquareTest, SlidesToTheLastEmptyCellThatWay) {
    struct Case {
        const char* name;
        const char* grid;
        int line, column;
        Vector2 flick;  // screen pixels
        int endLine, endColumn;
    };
    // The flicks are ten times the vectors in the names, which keeps the angle. Lines count
    // downwards, so an upward flick with positive y lowers the line, from (1, 1) to (0, 1). In the
    // last case (2, 3) is taken, so the slide from (2, 0) ends on (2, 2).
    const Case cases[] = {
        {"(10, 9): right, to the edge", "0,0,0,0 | 0,6-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0", 1, 1, {100, 90}, 1, 3},
        {"(9, 10): up", "0,0,0,0 | 0,6-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0", 1, 1, {90, 100}, 0, 1},
        {"(-10, -4): left", "0,0,0,0 | 0,6-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0", 1, 1, {-100, -40}, 1, 0},
        {"(2, -10): down", "0,0,0,0 | 0,6-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0", 1, 1, {20, -100}, 3, 1},
        {"stops before a piece", "0,0,0,0 | 0,0,0,0 | 6-0-0-0-0,0,0,0-0-0-0-0 | 0,0,0,0", 2, 0, {120, 0}, 2, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture b(c.grid);
        Square* piece = b.At(c.line, c.column);
        b.h.Flick(b.Centre(c.line, c.column), c.flick);
        // Long enough for the longest slide here and for the settling on the cell after it; the
        // move is counted once for the whole slide, not once a cell.
        b.h.StepSeconds(1);
        EXPECT_EQ(b.At(c.endLine, c.endColumn), piece);
        EXPECT_EQ(b.finished, std::vector<Square*>{piece}) << "one move";
        EXPECT_EQ(b.Sounds(), std::vector<int>{4});
        ExpectAt(b.Holder(c.endLine, c.endColumn), b.Centre(c.endLine, c.endColumn), "settled on the cell");
    }
}

// Reduced motion: the piece is never seen between two cells, and the move
// counts as ever.
TEST(FlickerSquareTest, WithReducedMotionTheSlideJumps) {
    BoardFixture b("0,0,0,0 | 6-0-0-0-0,0,0,0 | 0,0,0,0 | 0,0,0,0");
    // After the board (its game manager applies the stored settings).
    struct Reduced {
        // The setting is shared by the whole process. The destructor puts it back however the test
        // ends, so later tests see normal motion.
        Reduced() { engine::Motion::SetReduced(true); }
        ~Reduced() { engine::Motion::SetReduced(false); }
    } reduced;
    Square* piece = b.At(1, 0);
    engine::Transform& holder = b.Holder(1, 0);
    // A copy, since the holder's position changes with the slide and the start is needed for the
    // distance check.
    const Vector3 from = holder.Position();
    b.h.Flick(b.Centre(1, 0), {120, 0});
    const Vector3 to = b.Centre(1, 3);
    // Three cells' slide takes many frames; here it is on its cell two frames after the flick.
    b.h.Step(2);
    EXPECT_NEAR(holder.Position().x, to.x, 1e-3f);
    // Guards the test itself: the trip must be long enough that an ordinary slide could not have
    // covered it in two frames.
    EXPECT_GT(std::abs(to.x - from.x), 8.f);
    b.h.Step(10);
    EXPECT_EQ(b.At(1, 3), piece);
    EXPECT_EQ(b.finished, std::vector<Square*>{piece}) << "one move";
}

TEST(FlickerSquareTest, AFlickIntoABlockedCellDoesNothing) {
    struct Case {
        const char* name;
        const char* grid;
        Vector2 flick;
    };
    const Case cases[] = {
        {"column 0 flicked left", "0,0,0,0 | 6-0-0-0-0,0,0,0 | 0,0,0,0 | 0,0,0,0", {-120, 0}},
        {"a piece next to it", "0,0,0,0 | 6-0-0-0-0,0-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0", {120, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture b(c.grid);
        Square* piece = b.At(1, 0);
        int started = 0;
        // Tells a flick that was recognised and then refused from one that never reached the
        // piece. Without this count, the test would also pass if the injected flick did nothing.
        piece->OnInteracionStart.Subscribe([&](Square*) { ++started; });
        b.h.Flick(b.Centre(1, 0), c.flick);
        b.h.StepSeconds(0.5f);
        EXPECT_EQ(started, 1) << "the flick began an interaction";
        EXPECT_TRUE(b.finished.empty()) << "but counts no move";
        EXPECT_TRUE(b.Sounds().empty());
        EXPECT_EQ(b.At(1, 0), piece);
        ExpectAt(b.Holder(1, 0), b.Centre(1, 0));
    }
}

TEST(FlickerSquareTest, ASecondFlickWhileSlidingIsIgnored) {
    BoardFixture b("0,0,0,0 | 6-0-0-0-0,0,0,0 | 0,0,0,0 | 0,0,0,0");
    Square* piece = b.At(1, 0);
    engine::Transform& holder = b.Holder(1, 0);
    b.h.Flick(b.Centre(1, 0), {120, 0});
    // The second flick means something only while the first slide runs; if that had ended, it
    // would be an ordinary new move.
    ASSERT_TRUE(piece->GetComponent<FlickerSquare>()->_isMoving);
    b.h.Flick(holder.Position(), {0, -120});
    b.h.StepSeconds(1);
    EXPECT_EQ(b.At(1, 3), piece);
    EXPECT_EQ(b.finished.size(), 1u);
}

TEST(FlickerSquareTest, APieceDroppedOnItsStopCellSendsItBackAtNoCost) {
    BoardFixture b("0,0,0,0 | 6-0-0-0-0,0,0,0 | 0,0,0,0 | 0,0,0,3-0-0-0-0");
    Square* flicked = b.At(1, 0);
    Square* dragged = b.At(3, 3);
    auto* slide = flicked->GetComponent<FlickerSquare>();
    b.h.Flick(b.Centre(1, 0), {120, 0});
    // Hold the dragged piece over (1, 3) until the slide has stopped there.
    b.PressAt(b.Centre(3, 3));
    for (int i = 0; i < 4; ++i) b.MoveBy({0, 2.2f});
    // Waits for the exact frame in which the slide stops; the limit of 60 keeps a slide that never
    // ends from hanging the test, and the assertion then reports it.
    for (int i = 0; i < 60 && slide->_isMoving; ++i) b.h.Step();
    ASSERT_FALSE(slide->_isMoving);
    b.Release();  // dropped before the slide settles on its cell
    b.h.StepSeconds(0.3f);
    // The stop cell is not reserved during a slide. Whichever piece is placed there first keeps
    // it, and the flicked one, whose place in the grid is still (1, 0), goes back without counting
    // a move.
    EXPECT_EQ(b.At(1, 3), dragged);
    EXPECT_EQ(b.At(1, 0), flicked);
    EXPECT_EQ(b.finished, std::vector<Square*>{dragged});
    ExpectAt(b.Holder(1, 0), b.Centre(1, 0), "not left on the other piece");
}

// The stepped piece at (1, 1) with a reach of one cell; the finger moves in
// small steps to each point in turn.
TEST(StepSquareTest, JumpsToAnEmptyCellInReachAlongItsRowOrColumn) {
    struct Case {
        const char* name;
        const char* grid;
        std::vector<std::pair<int, int>> fingerCells;
        int endLine, endColumn;
        std::vector<int> sounds;
    };
    const char* lone = "0,0,0,0 | 0,7-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0";
    // The sounds record the course of the drag: 2 at the start, a 5 for each jump, and 3 at the
    // end. Out to (1, 2) and back gives 2, 5, 5, 3. From the chosen (1, 2), the finger over (2, 1)
    // causes no jump although that cell adjoins the start: the piece must first return to its own
    // cell.
    const Case cases[] = {
        {"over (1, 2): jumps there, and the release moves it", lone, {{1, 2}}, 1, 2, {2, 5, 3}},
        {"over (2, 2): another row and column", lone, {{2, 2}}, 1, 1, {2, 3}},
        {"over (1, 3): two cells away",
         "0,0,0,0 | 0,7-0-0-0-0,0-0-0-0-0,0 | 0,0,0,0 | 0,0,0,0",
         {{1, 3}},
         1,
         1,
         {2, 3}},
        {"there and back over its own cell", lone, {{1, 2}, {1, 1}}, 1, 1, {2, 5, 5, 3}},
        {"from a chosen cell not on to another", lone, {{1, 2}, {2, 2}, {2, 1}}, 1, 2, {2, 5, 3}},
        {"back over its own cell, then to another", lone, {{1, 2}, {1, 1}, {0, 1}}, 0, 1, {2, 5, 5, 5, 3}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture b(c.grid);
        Square* piece = b.At(1, 1);
        b.PressAt(b.Centre(1, 1));
        for (auto [l, k] : c.fingerCells) {
            // The start is read once, before the loop, so the seven parts are equal and add up to
            // the whole way.
            Vector3 to = b.Centre(l, k), from = b.Finger();
            // Seven steps: none lands on a corner shared by four cells.
            for (int s = 1; s <= 7; ++s) b.MoveBy((to - from) * (1.f / 7));
        }
        b.Release();
        b.h.StepSeconds(0.3f);
        EXPECT_EQ(b.At(c.endLine, c.endColumn), piece);
        // Only the cell at the release matters: a piece that jumped away and came back has made
        // sounds but no move.
        bool moved = c.endLine != 1 || c.endColumn != 1;
        EXPECT_EQ(b.finished.size(), moved ? 1u : 0u);
        EXPECT_EQ(b.Sounds(), c.sounds);
        ExpectAt(b.Holder(c.endLine, c.endColumn), b.Centre(c.endLine, c.endColumn));
    }
}

TEST(StepSquareTest, AReleaseRightAfterTheJumpStillLandsOnTheChosenCell) {
    BoardFixture b("0,0,0,0 | 0,7-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0");
    Square* piece = b.At(1, 1);
    b.PressAt(b.Centre(1, 1));
    // One large change, unlike the small steps above, so the jump has barely begun when the finger
    // lifts.
    b.MoveBy({4.4f, 0});  // over (1, 2): the jump's glide starts
    b.Release();          // the very next frame
    // Checked without waiting for the glide: the drop must go by the chosen cell, not by where the
    // holder happens to be.
    EXPECT_EQ(b.At(1, 2), piece);
    EXPECT_EQ(b.finished.size(), 1u);
}

TEST(StepSquareTest, APauseAfterAJumpSendsItBack) {
    BoardFixture b("0,0,0,0 | 0,7-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0");
    Square* piece = b.At(1, 1);
    b.PressAt(b.Centre(1, 1));
    b.MoveBy({4.4f, 0});
    // Lets the jump finish, so the piece rests on (1, 2) when the pause comes. A jump is only a
    // choice until the release, and the pause must undo it.
    b.h.StepSeconds(0.2f);
    piece->GetComponent<StepSquare>()->OnPause(true);
    b.h.StepSeconds(0.2f);
    // The finger lifts after the pause has ended the drag; the earlier choice of (1, 2) must not
    // be carried out now.
    b.Release();
    b.h.StepSeconds(0.2f);
    EXPECT_EQ(b.At(1, 1), piece);
    EXPECT_TRUE(b.finished.empty());
    ExpectAt(b.Holder(1, 1), b.Centre(1, 1));
}

}  // namespace

namespace {

// A piece body destroyed while its holder still glides or slides: nothing
// of it runs afterwards (the sanitizer build catches a use after free).
TEST(PieceLifetimeTest, APieceDestroyedMidMoveLeavesNothingRunning) {
    struct Case {
        const char* name;
        const char* grid;
        bool flick;
    };
    for (auto c : {Case{"a glide back after a failed drop", "0,0,0,0 | 0,3-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0", false},
                   Case{"a slide", "0,0,0,0 | 0,6-0-0-0-0,0,0 | 0,0,0,0 | 0,0,0,0", true}}) {
        SCOPED_TRACE(c.name);
        BoardFixture b(c.grid);
        Square* piece = b.At(1, 1);
        if (c.flick) {
            b.h.Flick(b.Centre(1, 1), {120, 0});
        } else {
            b.PressAt(b.Centre(1, 1));
            // Too short to leave the cell, so the release starts a glide back that is still
            // running when the piece is destroyed.
            b.MoveBy({1, 1});
            b.Release();
        }
        // Destroys the object at once, not at the end of a frame, so the very next step already
        // runs without the piece.
        engine::DestroyImmediate(&piece->gameObject());
        // Outlasts both movements, so a callback left waiting for the arrival would fire within
        // this time and show up as a counted move or a logged error.
        b.h.StepSeconds(1);
        EXPECT_TRUE(b.finished.empty());
        EXPECT_EQ(b.h.log().Count(engine::LogLevel::Error), 0u);
    }
}

}  // namespace
