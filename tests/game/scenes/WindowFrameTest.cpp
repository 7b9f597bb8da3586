// The game in a window (SDL's dummy video driver): a tap's turn is on screen
// from the frame that reads the tap, and a settled screen draws nothing.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/board/RotatableSquare.h"
#include "tests/game/scenes/GameSdlWorld.h"

namespace {

engine::SdlBackendOptions Window() {
    engine::SdlBackendOptions o;
    o.sound = false;
    return o;
}

// Steps until a frame draws nothing and nothing waits (at most `limit` frames).
bool Settle(sdltest::SdlWorld& sdl, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
        auto before = sdl.backend().DrawnFrames();
        sdl.Step();
        if (sdl.backend().DrawnFrames() == before && !sdl.world().Pending().Any()) return true;
    }
    return false;
}

TEST(WindowFrameTest, ATapsTurnIsDrawnFromTheFrameThatReadsItAndThenTheWindowRests) {
    sdltest::GameSdlWorld sdl(Window());
    sdl.Load("Preview");
    ASSERT_TRUE(Settle(sdl));
    const auto still = sdl.backend().DrawnFrames();
    sdl.Step(20);
    EXPECT_EQ(sdl.backend().DrawnFrames(), still) << "nothing changed, nothing drawn";

    auto* piece = engine::GameObject::FindObjectOfType<RotatableSquare>();
    ASSERT_NE(piece, nullptr);
    engine::Transform& holder = *piece->transform().Parent();
    const float rest = holder.EulerAngles().z;
    engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(piece->transform().Position());
    engine::Input::Get().PointerDown(0, {at.x, at.y});
    sdl.Step();
    engine::Input::Get().PointerUp(0, {at.x, at.y});
    auto beforeTap = sdl.backend().DrawnFrames();
    sdl.Step();
    EXPECT_EQ(sdl.backend().DrawnFrames(), beforeTap + 1) << "the frame that read the tap is drawn";
    EXPECT_TRUE(sdl.backend().DrewChange());
    EXPECT_NE(holder.EulerAngles().z, rest) << "and it shows the turn begun";
    sdl.Step(10);
    EXPECT_EQ(sdl.backend().DrawnFrames(), beforeTap + 11) << "every frame of the turn is drawn";
    ASSERT_TRUE(Settle(sdl));
    const auto after = sdl.backend().DrawnFrames();
    sdl.Step(20);
    EXPECT_EQ(sdl.backend().DrawnFrames(), after);
}

// A quick click: its press and release read by one frame, which draws the turn.
TEST(WindowFrameTest, AClickReadInOneFrameIsDrawnInThatFrame) {
    sdltest::GameSdlWorld sdl(Window());
    sdl.Load("Preview");
    ASSERT_TRUE(Settle(sdl));
    auto* piece = engine::GameObject::FindObjectOfType<RotatableSquare>();
    ASSERT_NE(piece, nullptr);
    engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(piece->transform().Position());
    engine::Input::Get().PointerDown(0, {at.x, at.y});
    engine::Input::Get().PointerUp(0, {at.x, at.y});
    const auto before = sdl.backend().DrawnFrames();
    sdl.Step();
    EXPECT_EQ(sdl.backend().DrawnFrames(), before + 1);
    EXPECT_TRUE(sdl.backend().DrewChange());
}

}  // namespace
