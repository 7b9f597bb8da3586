#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/ScrollRect.h"
#include "tests/game/scenes/GameSdlWorld.h"

using namespace sdltest;

namespace {

const Rgb kBackground = Hex(0x1D2433);
const Rgb kInk = Hex(0xF4F1EA);
const Rgb kRed = Hex(0xE8505B);
const Rgb kYellow = Hex(0xF6C344);
const Rgb kBlue = Hex(0x3D8BFD);
const Rgb kItemA = Hex(0x2E3A52);
const Rgb kPanel = Hex(0x151B27);

class SandboxScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdl.Load("Sandbox");
        sdl.Step(3);
        frame = sdl.Read();
        ASSERT_EQ(frame.rgba.size(), 720u * 1280u * 4u);
    }
    GameSdlWorld sdl;
    Frame frame;
};

TEST_F(SandboxScreenshotTest, ThePictureIsDrawnWhereTheLayoutPutsIt) {
    // The tile is 160 x 160 around (180, 320): red on its right, yellow on
    // top, its light centre in the middle, and nothing just outside it.
    EXPECT_TRUE(Near(frame.At(228, 320), kRed)) << frame.At(228, 320);
    EXPECT_TRUE(Near(frame.At(180, 272), kYellow)) << frame.At(180, 272);
    EXPECT_TRUE(Near(frame.At(180, 320), kInk)) << frame.At(180, 320);
    EXPECT_TRUE(Near(frame.At(180, 236), kBackground)) << frame.At(180, 236);
    EXPECT_TRUE(Near(frame.At(96, 320), kBackground)) << frame.At(96, 320);
}

TEST_F(SandboxScreenshotTest, TheWorldSquareIsSeenThroughTheCamera) {
    // 4.4 units at world (5.06, 9): its body around (540, 320), the red marker on its right.
    EXPECT_TRUE(Near(frame.At(540, 320), kInk)) << frame.At(540, 320);
    EXPECT_TRUE(Near(frame.At(586, 320), kRed)) << frame.At(586, 320);
    EXPECT_TRUE(Near(frame.At(540, 226), kBackground)) << frame.At(540, 226);
}

TEST_F(SandboxScreenshotTest, TextPixelsStayInsideTheirRectangles) {
    // The title (64 px, bold) fills part of its 640 x 80 box at (40, 50);
    // the band above it is bare.
    int inside = frame.Count(40, 50, 640, 80, kInk);
    EXPECT_GT(inside, 2000);
    EXPECT_EQ(frame.Count(0, 0, 720, 48, kInk), 0);
    // The button's caption is white on blue inside the button.
    EXPECT_GT(frame.Count(210, 490, 300, 60, Hex(0xFFFFFF)), 300);
    EXPECT_TRUE(Near(frame.At(206, 520), kBlue)) << frame.At(206, 520);
    // The smaller subtitle has fewer lit pixels than the title.
    int subtitle = frame.Count(40, 130, 640, 40, Hex(0xA9B4C8));
    EXPECT_GT(subtitle, 200);
    EXPECT_LT(subtitle, inside);
}

TEST_F(SandboxScreenshotTest, TheScrollViewCutsItsContentAtTheViewport) {
    // The panel spans y 740 to 1180; the fifth item spans 1144 to 1224.
    EXPECT_TRUE(Near(frame.At(560, 1170), kItemA)) << frame.At(560, 1170);
    EXPECT_TRUE(Near(frame.At(560, 1190), kBackground)) << frame.At(560, 1190);
    EXPECT_TRUE(Near(frame.At(560, 1215), kBackground)) << frame.At(560, 1215);
    EXPECT_TRUE(Near(frame.At(560, 750), kPanel)) << frame.At(560, 750);

    // Scrolled to the end, the last item shows at the bottom and the first is gone.
    auto* scroll = engine::GameObject::Find("ScrollView")->GetComponent<engine::ScrollRect>();
    scroll->SetVerticalNormalizedPosition(0);
    sdl.Step();
    Frame scrolled = sdl.Read();
    EXPECT_TRUE(Near(scrolled.At(560, 1120), Hex(0x27324A))) << scrolled.At(560, 1120);  // item 12
    EXPECT_TRUE(Near(scrolled.At(560, 1190), kBackground)) << scrolled.At(560, 1190);
    EXPECT_TRUE(Near(scrolled.At(560, 730), kBackground)) << scrolled.At(560, 730);
}

TEST_F(SandboxScreenshotTest, ScreenshotIsAPngAtTheLogicalSize) {
    auto file = sdl.DataDir() / "shot.png";
    ASSERT_TRUE(sdl.backend().SaveScreenshot(file));
    int w = 0, h = 0;
    ASSERT_TRUE(engine::Texture::ReadPngSize(file, w, h));
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    // An unwritable place fails cleanly.
    EXPECT_FALSE(sdl.backend().SaveScreenshot(sdl.DataDir() / "no" / "such" / "folder" / "x.png"));
}

}  // namespace
