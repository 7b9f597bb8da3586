// The level map as a player sees it, drawn offscreen and read back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/game/scenes/GameSdlWorld.h"

using namespace sdltest;

namespace {

// A picture's edge column is its neighbour's colour: a soft sheet edge
// ending on the screen's edge would show as a dark seam.
TEST(MapScreenshotTest, TheMapRunsToBothEdgesWithoutASeam) {
    GameSdlWorld sdl;
    sdl.Load("LevelSelect");
    sdl.Step(90);
    const Frame frame = sdl.Read();
    ASSERT_EQ(frame.rgba.size(), 720u * 1280u * 4u);
    auto darker = [](Rgb edge, Rgb inner) { return (inner.r + inner.g + inner.b) - (edge.r + edge.g + edge.b) > 30; };
    int left = 0, right = 0;
    // Between the top bar and the timeline.
    for (int y = 120; y < 1120; ++y) {
        left += darker(frame.At(0, y), frame.At(2, y));
        right += darker(frame.At(719, y), frame.At(717, y));
    }
    EXPECT_LT(left, 10) << "rows whose leftmost pixel is darker than the map beside it";
    EXPECT_LT(right, 10) << "rows whose rightmost pixel is darker than the map beside it";
}

}  // namespace
