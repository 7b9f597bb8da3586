// The palette's writing against the plates it sits on: text at least
// 4.5 : 1, stars and marks (graphics) at least 3 : 1, and the moves
// counter's two warnings told apart by brightness, not hue alone.
#include <gtest/gtest.h>

#include <string>

#include "game/board/CodeLook.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SceneKit.h"
#include "game/widgets/CounterAnimation.h"
#include "game/widgets/StarMeter.h"

namespace {

using engine::Color;

// Measures fixed pairs of front and back colours with CodeLooks::Contrast and holds each ratio to
// the least value its row names. The colours come from the scene constants, a default-built meter
// and the counter's two looks, so no scene has to be loaded.
constexpr double kText = 4.5;
constexpr double kGraphic = 3.0;

// The text in what serves only as the failure message, so it should name the place on screen where
// the two colours meet.
struct Pair {
    const char* what;
    Color front, back;
    double least;
};

TEST(PaletteContrast, EveryLabelAndMarkStandsOutFromItsPlate) {
    using namespace SceneKit;
    const StarMeter meter;
    // Each look brings its own plate, so its count, caption and stars are measured against that
    // plate and not against kPanel.
    const CounterAnimation::Look half = CounterAnimation::kHalfLook, final = CounterAnimation::kFinalLook;
    // The last rows compare plates with plates: two hues of equal brightness have a ratio of 1 and
    // would fail the 3.0 asked here.
    const Pair pairs[] = {
        {"a label on the main action (Play, Next level, Close, Try)", kInk, kPrimary, kText},
        {"a label on the other actions", kInk, kSecondary, kText},
        {"a label on a round control", kInk, kControl, kText},
        {"writing on a window", kInk, kPanel, kText},
        {"quiet writing on a window", kMuted, kPanel, kText},
        {"quiet writing on the backdrop", kMuted, kBackdrop, kText},
        {"an empty star slot on the results window", LevelScene::kStarEmpty, kPanel, kGraphic},
        {"a star on the results window", LevelScene::kStarGold, kPanel, kGraphic},
        {"the counter's earned star", meter.lit, kPanel, kGraphic},
        {"the counter's hollow star", meter.unlit, kPanel, kGraphic},
        {"the amber count", half.count, half.plate, kText},
        {"the amber caption", half.caption, half.plate, kText},
        {"the amber earned star", half.lit, half.plate, kGraphic},
        {"the amber hollow star", half.unlit, half.plate, kGraphic},
        {"the red count", final.count, final.plate, kText},
        {"the red caption", final.caption, final.plate, kText},
        {"the red earned star", final.lit, final.plate, kGraphic},
        {"the red hollow star", final.unlit, final.plate, kGraphic},
        {"the red warning's mark", final.plate, kInk, kGraphic},
        {"amber against red, in brightness alone", half.plate, final.plate, kGraphic},
        {"amber against the calm counter", half.plate, kPanel, kGraphic},
    };
    // An expectation, not an assertion, lets the loop go on after a failure, so one run names
    // every pair that is too weak. A ratio equal to the limit passes.
    for (const Pair& p : pairs) EXPECT_GE(CodeLooks::Contrast(p.front, p.back), p.least) << p.what;
}

}  // namespace
