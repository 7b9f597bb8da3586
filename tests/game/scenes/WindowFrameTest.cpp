// The game in a window (SDL's dummy video driver): a tap's turn is on screen
// from the frame that reads the tap, and a settled screen draws nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/SdlPainter.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "game/app/LaunchOptions.h"
#include "game/board/RotatableSquare.h"
#include "tests/game/scenes/GameSdlWorld.h"

namespace {

// Drives the Preview scene in a backend with the sound off and takes the backend's count of drawn
// frames as evidence of what reached the window. Each test first settles the scene, so that later
// counts belong to the tap alone, then puts pointer events into Input and steps the world. The
// last test also reads the renderer's pixels and compares a partly painted frame with a whole one.
engine::SdlBackendOptions Window() {
    engine::SdlBackendOptions o;
    o.sound = false;
    return o;
}

// Steps until a frame draws nothing and nothing waits (at most `limit` frames).
bool Settle(sdltest::SdlWorld& sdl, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
        // The count is taken before the step, so an unchanged value means that very step drew
        // nothing. Pending work is asked about as well, because a quiet frame may only be a pause
        // before something due later.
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
    // The turn is read from the parent's angle, not the piece's own, so the piece must have a
    // parent.
    engine::Transform& holder = *piece->transform().Parent();
    const float rest = holder.EulerAngles().z;
    engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(piece->transform().Position());
    engine::Input::Get().PointerDown(0, {at.x, at.y});
    sdl.Step();
    engine::Input::Get().PointerUp(0, {at.x, at.y});
    // Counted after the frame that read the press, so whatever that frame drew does not matter and
    // the next step is the one that reads the release.
    auto beforeTap = sdl.backend().DrawnFrames();
    sdl.Step();
    EXPECT_EQ(sdl.backend().DrawnFrames(), beforeTap + 1) << "the frame that read the tap is drawn";
    EXPECT_TRUE(sdl.backend().DrewChange());
    EXPECT_NE(holder.EulerAngles().z, rest) << "and it shows the turn begun";
    sdl.Step(10);
    // One frame for the release and ten more make 11, so the turn has to last at least that long.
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

// Every frame of a turn paints only around the piece, and the window then
// holds the very picture a whole frame of the same list paints.
TEST(WindowFrameTest, ATurnsFramesPaintTheSamePictureAsWholeFrames) {
    sdltest::GameSdlWorld sdl(Window());
    LaunchOptions::Current().level = "1-4";
    sdl.Load("Preview");
    ASSERT_TRUE(Settle(sdl));
    // If the backend repainted everything each time, the comparison below would hold two whole
    // frames against each other and prove nothing.
    ASSERT_TRUE(sdl.backend().RedrawsOnlyChanges());
    auto* piece = engine::GameObject::FindObjectOfType<RotatableSquare>();
    ASSERT_NE(piece, nullptr);
    engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(piece->transform().Position());
    engine::Input::Get().PointerDown(0, {at.x, at.y});
    engine::Input::Get().PointerUp(0, {at.x, at.y});
    SDL_Renderer* r = SDL_GetRenderer(sdl.backend().Window());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    auto read = [&] {
        // Four bytes for each pixel and rows of w * 4 bytes with no padding, which is the pitch
        // passed to SDL.
        std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
        return px;
    };
    int compared = 0;
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        sdl.Step();
        // Frames that changed nothing are left out and not counted; the check after the loop keeps
        // the test from passing by skipping them all.
        if (!sdl.backend().DrewChange()) continue;
        ++compared;
        // The painted area must stay below a third of the output: at 720 x 1280 that is fewer than
        // 307200 pixels.
        EXPECT_LT(sdl.backend().DrawnPixels(), static_cast<std::int64_t>(w) * h / 3);
        // Must be read before the whole repaint, which goes over the same render target.
        const auto partial = read();
        // The list is built again without a step between, so both pictures show the same moment of
        // the turn.
        sdl.backend().Painter().Paint(engine::DrawList::Build(sdl.world()), engine::DrawList::ClearColor(sdl.world()),
                                      sdl.backend().CurrentLetterbox(), w, h);
        const auto whole = read();
        size_t differ = 0;
        for (size_t i = 0; i < whole.size(); ++i) differ += whole[i] != partial[i] ? 1 : 0;
        EXPECT_EQ(differ, 0u);
    }
    EXPECT_GE(compared, 10) << "frames of the turn";
    LaunchOptions::Current().level.clear();
}

}  // namespace
