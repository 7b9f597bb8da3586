/*
 * Checks what a tap does to a turning piece: its side codes change at once, its holder turns over
 * the next 0.3 s, and the finish event follows the turn. The fixture puts two such pieces on one
 * board and collects the codes that every finish event saw. The tests after it build a one-piece
 * board themselves, since they act before the first frame, choose the scene's sound or let a
 * handler throw. A tap is followed by stepped time, then by a look at codes, holder angle, sounds
 * and log. RotateCube has a separate test at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/HeadlessMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "game/app/GameManager.h"
#include "game/board/Grid.h"
#include "game/board/RotatableSquare.h"
#include "game/board/RotateCube.h"
#include "game/board/Square.h"
#include "tests/game/board/BoardFixture.h"

namespace {

// A board with a quarter-turn piece at (1, 1) and a half-turn piece at
// (2, 2), both with the codes 1, 2, 3, 4.
class TurningPieceTest : public ::testing::Test {
protected:
    TurningPieceTest() {
        // The constructor body runs after the member initialisers below, so both pieces exist
        // here. The handler stores a copy of the codes, which later turns cannot change.
        for (auto* s : {quarter, half})
            s->OnInteracionFinish.Subscribe([this](Square* sq) { finished.push_back(sq->sides); });
    }
    engine::Vector3 CentreOf(Square* s) { return s->transform().Position(); }

    // Members are built in the order they are declared, so the board must stay above the harness
    // reference and the two pieces taken from it. Both pieces lie on the diagonal, where row and
    // column are equal.
    BoardFixture board{"0,0,0,0 | 0,1-1-2-3-4,0,0 | 0,0,2-1-2-3-4,0 | 0,0,0,0"};
    engine::testing::Harness& h = board.h;
    Square* quarter = board.At(1, 1);
    Square* half = board.At(2, 2);
    std::vector<SideCodes> finished;  // the codes as each finish event saw them
};

TEST_F(TurningPieceTest, TapTurnsTheCodesAtOnceAndFinishesAfterTheTurn) {
    h.Tap(CentreOf(quarter));
    // A quarter turn moves every code one slot on and wraps the last to the front: 1, 2, 3, 4
    // becomes 4, 1, 2, 3.
    EXPECT_EQ(quarter->sides, (SideCodes{4, 1, 2, 3})) << "codes change at the tap";
    // The absolute value leaves the direction open; the check for 270 at the end of the turn
    // settles it.
    float turned = std::abs(engine::DeltaAngle(quarter->transform().Parent()->EulerAngles().z, 0.f));
    EXPECT_GT(turned, 5.f) << "the frame that read the tap shows the turn begun";
    EXPECT_TRUE(finished.empty()) << "the move counts when the turn ends";
    ASSERT_EQ(h.Mixer().Starts().size(), 1u);
    EXPECT_EQ(h.Mixer().Starts()[0].clip, "Audio/Sfx/sfx_1");
    h.StepSeconds(0.2f);
    EXPECT_TRUE(finished.empty()) << "the turn takes 0.3 s";
    // 0.2 + 0.15 = 0.35 s, just past the 0.3 s turn.
    h.StepSeconds(0.15f);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], (SideCodes{4, 1, 2, 3})) << "the finish event sees the turned codes";
    EXPECT_NEAR(engine::DeltaAngle(quarter->transform().Parent()->EulerAngles().z, 270.f), 0, 1e-3)
        << "the holder turned a quarter clockwise";

    // Three more quarters close the circle: 3, 4, 1, 2, then 2, 3, 4, 1, then 1, 2, 3, 4. Each tap
    // waits out the turn before it, or it would be dropped.
    for (int i = 0; i < 3; ++i) {
        h.Tap(CentreOf(quarter));
        h.StepSeconds(0.35f);
    }
    EXPECT_EQ(quarter->sides, (SideCodes{1, 2, 3, 4}));
    EXPECT_EQ(finished.size(), 4u);
}

TEST_F(TurningPieceTest, HalfTurnPieceSwapsOppositeSides) {
    h.Tap(CentreOf(half));
    // Two slots at once, so 1 changes places with 3 and 2 with 4, yet it counts as a single move.
    EXPECT_EQ(half->sides, (SideCodes{3, 4, 1, 2}));
    h.StepSeconds(0.35f);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_NEAR(engine::DeltaAngle(half->transform().Parent()->EulerAngles().z, 180.f), 0, 1e-3);
}

TEST_F(TurningPieceTest, TapDuringATurnIsDropped) {
    h.Tap(CentreOf(quarter));
    h.Tap(CentreOf(quarter));  // within the 0.3 s turn
    h.StepSeconds(0.5f);
    // Had the second tap been accepted, or kept for later, the codes would read 3, 4, 1, 2 and a
    // second sound would have started.
    EXPECT_EQ(quarter->sides, (SideCodes{4, 1, 2, 3}));
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(h.Mixer().Starts().size(), 1u) << "one sound";
}

TEST_F(TurningPieceTest, NoSoundWithAudioOffButTheTurnGoesOn) {
    // Must come before the tap, because the sound starts with the tap and not with the end of the
    // turn.
    GameManager::ChangeAudioEnabled(false);
    h.Tap(CentreOf(quarter));
    h.StepSeconds(0.35f);
    EXPECT_TRUE(h.Mixer().Starts().empty());
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(TurningPieceTest, TurnKilledByLeavingTheSceneRaisesNothing) {
    h.Tap(CentreOf(quarter));
    // The new scene is empty, so loading it does nothing but take the board away in mid-turn. The
    // 0.5 s that follow run past the moment when the turn would have ended.
    engine::SceneManager::Register("Elsewhere", [](engine::Scene&) {});
    h.LoadScene("Elsewhere");
    h.StepSeconds(0.5f);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(TurningPieceTest, TheFinishEventComesWhileThePieceStillCountsAsTurning) {
    auto* turning = quarter->GetComponent<RotatableSquare>();
    std::vector<bool> turningDuringFinish;
    // Joins the fixture's own handler on the same event and reads the flag at the moment of the
    // call, which a check after the step could not see.
    quarter->OnInteracionFinish.Subscribe([&](Square*) { turningDuringFinish.push_back(turning->_isRotating); });
    h.Tap(CentreOf(quarter));
    EXPECT_TRUE(turning->_isRotating);
    h.StepSeconds(0.35f);
    EXPECT_EQ(turningDuringFinish, std::vector<bool>{true}) << "a tap from a finish handler is still dropped";
    EXPECT_FALSE(turning->_isRotating);
}

// A board with one piece on (1, 1), built but not yet stepped.
Square* BuildOnePiece(engine::testing::Harness& h, const char* cell, SceneSound sound = SceneSound::Player) {
    Grid* grid = LoadBoardScene(h, sound);
    // The given cell is the only one that is not 0, so the first piece returned is that piece;
    // at() throws if the board made none.
    return grid->Initialize(BoardLevel(std::string("0,0,0,0 | 0,") + cell + ",0,0 | 0,0,0,0 | 0,0,0,0")).at(0);
}

TEST(TurningPieceFirstFrame, AHalfTurnPieceTappedBeforeItsFirstFrameStillTurnsAHalf) {
    engine::testing::Harness h;
    Square* half = BuildOnePiece(h, "2-1-2-3-4");
    // Press and release reach the board in the frame right after it was built.
    auto at = engine::testing::Harness::WorldToScreen(half->transform().Position());
    // Goes to the input directly, so no frame passes between building the board and the press.
    // Both events are waiting when the first step runs.
    engine::Input::Get().PointerDown(0, at);
    engine::Input::Get().PointerUp(0, at);
    h.StepSeconds(0.5f);
    EXPECT_EQ(half->sides, (SideCodes{3, 4, 1, 2}));
    EXPECT_NEAR(engine::DeltaAngle(half->transform().Parent()->EulerAngles().z, 180.f), 0, 1e-3)
        << "the holder turns as far as the codes";
}

// What is shown is what is checked: without its sound the piece still turns
// its codes and its holder together, and the move counts once.
TEST(TurningPieceSound, AMissingSoundPlayerCostsTheSoundOnly) {
    struct Case {
        const char* what;
        SceneSound sound;
    } cases[] = {{"SFX_Manager without its player", SceneSound::NameOnly}, {"no SFX_Manager at all", SceneSound::None}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::Harness h;
        Square* piece = BuildOnePiece(h, "1-1-2-3-4", c.sound);
        int finished = 0;
        piece->OnInteracionFinish.Subscribe([&](Square*) { ++finished; });
        // Gives the board its first frame before the tap, so this test is about the sound alone.
        h.Step();
        h.Tap(piece->transform().Position());
        EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "the turn is silent")) << "logged, not a crash";
        EXPECT_EQ(piece->sides, (SideCodes{4, 1, 2, 3})) << "the codes turned";
        h.StepSeconds(0.35f);
        EXPECT_NEAR(engine::DeltaAngle(piece->transform().Parent()->EulerAngles().z, 270.f), 0, 1e-3)
            << "and the holder with them";
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(h.Mixer().Starts().empty());
    }
}

// A finish handler that throws must not leave the piece turning for the
// rest of the level.
TEST(TurningPieceFinish, AThrowingFinishHandlerLeavesThePieceFreeToTurnAgain) {
    engine::testing::Harness h;
    Square* piece = BuildOnePiece(h, "1-1-2-3-4");
    int finished = 0;
    piece->OnInteracionFinish.Subscribe([&](Square*) {
        // Counted before the throw, so the call shows in the total although the handler never
        // returns normally.
        ++finished;
        throw std::runtime_error("a broken counter");
    });
    h.Step();
    auto* turning = piece->GetComponent<RotatableSquare>();
    h.Tap(piece->transform().Position());
    h.StepSeconds(0.35f);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "a broken counter"));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(turning->_isRotating);
    h.Tap(piece->transform().Position());
    h.StepSeconds(0.35f);
    // Two quarters from 1, 2, 3, 4: first 4, 1, 2, 3, then 3, 4, 1, 2. A piece still marked as
    // turning would have stayed at the first.
    EXPECT_EQ(piece->sides, (SideCodes{3, 4, 1, 2})) << "the second tap turned it";
    EXPECT_EQ(finished, 2);
}

TEST(RotateCubeTest, SpinsAboutItsLocalYBySpeedTimesFrameTime) {
    engine::testing::Harness h;
    engine::SceneManager::Register("CubeEmpty", [](engine::Scene&) {});
    h.LoadScene("CubeEmpty");
    h.dt = 0.1f;
    auto* cube = engine::GameObject::Create("cube")->AddComponent<RotateCube>();
    cube->AdjustSpeed(30);
    h.Step(4);  // the first frame starts it; three updates of 3 degrees... plus the first
    engine::Vector3 forward = cube->transform().Rotation() * engine::Vector3{0, 0, 1};
    // Turning the forward vector about Y by an angle a gives x = sin a and z = cos a, so atan2(x,
    // z) returns a. Four frames of 0.1 s at 30 degrees a second make 12.
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * engine::kRad2Deg, 12.f, 1e-3);
}

}  // namespace
