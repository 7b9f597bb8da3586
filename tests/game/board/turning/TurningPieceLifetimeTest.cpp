// A turning piece whose body goes before its holder: the turn's completion
// and the tap subscription die with the piece.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "game/board/RotatableSquare.h"
#include "game/board/Square.h"
#include "tests/game/board/BoardFixture.h"

namespace {

class TurningPieceLifetimeTest : public ::testing::Test {
protected:
    TurningPieceLifetimeTest() {
        piece->OnInteracionFinish.Subscribe([this](Square*) { ++finished; });
    }

    BoardFixture board{"0,0,0,0 | 0,1-1-2-3-4,0,0 | 0,0,0,0 | 0,0,0,0"};
    engine::testing::Harness& h = board.h;
    Square* piece = board.At(1, 1);
    engine::Transform* holder = &board.Holder(1, 1);
    engine::Vector3 at = piece->transform().Position();
    int finished = 0;
};

TEST_F(TurningPieceLifetimeTest, BodyDestroyedDuringTheTurnEndsItQuietly) {
    h.Tap(at);
    engine::DestroyImmediate(&piece->gameObject());
    h.StepSeconds(0.5f);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
    EXPECT_FALSE(holder->IsDestroyed());
}

TEST_F(TurningPieceLifetimeTest, TapAfterThePieceScriptIsGoneDoesNothing) {
    engine::DestroyImmediate(piece->GetComponent<RotatableSquare>());
    h.Tap(at);  // the recogniser is still there; the piece that listened is not
    h.StepSeconds(0.5f);
    EXPECT_EQ(piece->sides, (SideCodes{1, 2, 3, 4}));
    EXPECT_EQ(finished, 0);
}

}  // namespace
