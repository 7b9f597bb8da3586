// A stamp draws what the shape's own triangles draw.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlPainter.h"
#include "engine/backend/sdl/ShapeStamps.h"
#include "tests/engine/backend/sdl/SoftwareCanvas.h"

namespace {

using engine::ImageShape;
using engine::ShapeStamps;
using engine::Vector2;

class ShapeStampsTest : public ::testing::Test {
protected:
    // Doubles as the row length when the test indexes the bytes that Read returns, so the canvas
    // has to stay this wide.
    static constexpr int kSide = 128;
    void Clear() { canvas.Clear({90, 120, 60, 255}); }
    std::vector<std::uint8_t> Read() { return canvas.Read(); }
    // The fixed 0.625 pixels per unit has to equal kScale in the first test, or the reference
    // picture and the stamp would be drawn at different scales.
    void Triangles(ImageShape shape, const Vector2 q[4], Vector2 size, float radius, float thickness, SDL_Color c) {
        canvas.Triangles(shape, q, size, radius, thickness, 0.625f, c);
    }
    sdltest::SoftwareCanvas canvas{kSide, kSide};
    // Initialised from canvas, so it must stay declared after it. The pointer is borrowed: canvas
    // destroys the renderer.
    SDL_Renderer* renderer = canvas.Renderer();
};

TEST_F(ShapeStampsTest, AStampLooksLikeTheShapesOwnTriangles) {
    // at and size in window pixels; the box's own units are 1.6 times larger
    // (a 450-point window shows the 720-pixel screen).
    struct Case {
        ImageShape shape;
        Vector2 at, size;
        float radius, thickness;  // in the box's units
        SDL_Color colour;
    };
    constexpr float kScale = 0.625f;
    // One set of stamps serves all the cases, so a stamp made for an earlier shape must not be
    // picked for a later one. Being local, it is destroyed before the fixture's renderer.
    ShapeStamps stamps(renderer);
    for (auto c : {Case{ImageShape::Circle, {20, 20}, {14, 14}, 0, 0, {250, 240, 230, 255}},
                   Case{ImageShape::Circle, {30.25f, 10.5f}, {40, 40}, 0, 0, {255, 255, 255, 90}},
                   Case{ImageShape::RoundedRectangle, {8, 60}, {90, 30}, 12, 0, {20, 30, 20, 160}},
                   Case{ImageShape::RoundedRectangle, {10.5f, 20.75f}, {60, 24}, 10, 0, {255, 200, 40, 255}},
                   Case{ImageShape::RoundedRectangle, {20.625f, 40}, {78.75f, 27.5f}, 22, 0, {13, 20, 31, 140}},
                   Case{ImageShape::Ring, {40, 40}, {50, 50}, 0, 6, {240, 190, 30, 255}},
                   Case{ImageShape::Diamond, {50, 5}, {30, 40}, 0, 0, {200, 60, 60, 255}}}) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        const Vector2 q[4] = {c.at, {c.at.x + c.size.x, c.at.y}, c.at + c.size, {c.at.x, c.at.y + c.size.y}};
        Clear();
        // The quad is in pixels but size, radius and thickness are in units: a circle 14 pixels
        // wide is passed as 14 / 0.625 = 22.4 units.
        const Vector2 units = c.size / kScale;
        Triangles(c.shape, q, units, c.radius, c.thickness, c.colour);
        auto expected = Read();
        Clear();
        // A refused draw would leave the bare background, so the comparison below only makes sense
        // once Draw has returned true.
        ASSERT_TRUE(stamps.Draw(c.shape, q, units, c.radius, c.thickness, kScale, c.colour));
        auto actual = Read();
        // Inside (a pixel whose neighbours all show the solid shape) it is the
        // same picture, with no hole; along the edge it may differ by a part
        // of a pixel.
        auto at = [&](const std::vector<std::uint8_t>& px, int x, int y) {
            return &px[(static_cast<size_t>(y) * kSide + x) * 4];
        };
        long sum = 0;
        int holes = 0, inside = 0;
        // Adds up the differences of all 128 * 128 * 4 = 65536 bytes, alpha included. The 0.3
        // limit below thus allows a total of about 19660 levels over the whole picture.
        for (size_t i = 0; i < expected.size(); ++i) sum += std::abs(int(expected[i]) - int(actual[i]));
        // The outermost rows and columns are left out so that each pixel looked at has all eight
        // neighbours inside the buffer.
        for (int y = 1; y + 1 < kSide; ++y)
            for (int x = 1; x + 1 < kSide; ++x) {
                const std::uint8_t* e = at(expected, x, y);
                bool interior = e[0] != 90 || e[1] != 120;  // not the background
                // Stops at the first neighbour whose red, green or blue differs, so antialiased
                // edge pixels and those next to them are not counted as inside.
                for (int dy = -1; dy <= 1 && interior; ++dy)
                    for (int dx = -1; dx <= 1 && interior; ++dx)
                        interior = std::equal(e, e + 3, at(expected, x + dx, y + dy));
                if (!interior) continue;
                ++inside;
                const std::uint8_t* a = at(actual, x, y);
                if (std::abs(int(a[0]) - int(e[0])) > 2 || std::abs(int(a[1]) - int(e[1])) > 2) ++holes;
            }
        // Without this check a reference picture with nothing drawn would have no holes and pass.
        EXPECT_GT(inside, 0);
        EXPECT_EQ(holes, 0) << "the inside differs";
        EXPECT_LT(static_cast<double>(sum) / static_cast<double>(expected.size()), 0.3) << "the edges differ";
    }
    EXPECT_GT(stamps.Count(), 0u);
}

TEST_F(ShapeStampsTest, TurnedLargeAndPlainShapesAreLeftToTheTriangles) {
    ShapeStamps stamps(renderer);
    const Vector2 turned[4] = {{20, 10}, {40, 20}, {30, 40}, {10, 30}};
    constexpr float side = ShapeStamps::kMaxSide + 8;
    const Vector2 large[4] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    const Vector2 small[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    const SDL_Color c{255, 255, 255, 255};
    EXPECT_FALSE(stamps.Draw(ImageShape::Circle, turned, {20, 20}, 0, 0, 1, c));
    EXPECT_FALSE(stamps.Draw(ImageShape::Circle, large, {side, side}, 0, 0, 1, c));
    EXPECT_FALSE(stamps.Draw(ImageShape::Rectangle, small, {20, 20}, 0, 0, 1, c));
    EXPECT_EQ(stamps.Count(), 0u);
}

// One stamp serves every colour and every whole-pixel place; unused ones go.
TEST_F(ShapeStampsTest, StampsAreSharedAndDroppedWhenUnused) {
    ShapeStamps stamps(renderer);
    // Moves the circle by whole pixels, from 10 to 14, and changes red from 0 to 160. Neither may
    // lead to a second stamp.
    for (int x = 0; x < 5; ++x) {
        const Vector2 q[4] = {{10.f + x, 10}, {30.f + x, 10}, {30.f + x, 30}, {10.f + x, 30}};
        stamps.Draw(ImageShape::Circle, q, {20, 20}, 0, 0, 1, SDL_Color{Uint8(40 * x), 10, 10, 255});
    }
    EXPECT_EQ(stamps.Count(), 1u);
    // Runs kKeepFrames + 2 times without a draw, so the stamp is past its limit whether or not the
    // last kept frame is counted.
    for (std::uint64_t f = 0; f <= ShapeStamps::kKeepFrames + 1; ++f) stamps.EndFrame();
    EXPECT_EQ(stamps.Count(), 0u);
}

// A small shape keeps its place to a quarter pixel; a large one moving
// within a pixel reuses one stamp rather than making one per place, and
// gets it only once it is drawn the same in a later frame.
TEST_F(ShapeStampsTest, LargeShapesArePlacedToWholePixelsAndStampedWhenTheyStay) {
    const SDL_Color c{255, 255, 255, 255};
    auto square = [](float x, float side, Vector2(&q)[4]) {
        q[0] = {x, 10};
        q[1] = {x + side, 10};
        q[2] = {x + side, 10 + side};
        q[3] = {x, 10 + side};
    };
    Vector2 q[4];
    const float large = ShapeStamps::kFineSide + 40;
    {
        ShapeStamps stamps(renderer);
        for (float dx : {0.f, 0.25f, 0.5f}) {
            square(10 + dx, 20, q);
            EXPECT_TRUE(stamps.Draw(ImageShape::Circle, q, {20, 20}, 0, 0, 1, c));
        }
        EXPECT_EQ(stamps.Count(), 3u) << "small: one stamp a quarter pixel";
    }
    {
        ShapeStamps stamps(renderer);
        square(10, large, q);
        EXPECT_FALSE(stamps.Draw(ImageShape::Circle, q, {large, large}, 0, 0, 1, c)) << "first seen: triangles";
        EXPECT_FALSE(stamps.Draw(ImageShape::Circle, q, {large, large}, 0, 0, 1, c)) << "the same frame";
        stamps.EndFrame();
        for (float dx : {0.f, 0.25f, 0.5f, 3.f}) {
            square(10 + dx, large, q);
            EXPECT_TRUE(stamps.Draw(ImageShape::Circle, q, {large, large}, 0, 0, 1, c)) << dx;
        }
        EXPECT_EQ(stamps.Count(), 1u) << "large: one stamp for every place";
    }
    {
        ShapeStamps stamps(renderer);
        for (int f = 0; f < 10; ++f) {
            const float side = large + static_cast<float>(f);
            square(10, side, q);
            EXPECT_FALSE(stamps.Draw(ImageShape::Circle, q, {side, side}, 0, 0, 1, c)) << f;
            stamps.EndFrame();
        }
        EXPECT_EQ(stamps.Count(), 0u) << "a large shape that grows every frame gets no stamp";
    }
}

}  // namespace

// Past the budget the least recently drawn stamp goes, not one still in use.
TEST_F(ShapeStampsTest, OverTheBudgetTheLeastRecentlyUsedStampGoes) {
    ShapeStamps stamps(renderer);
    const SDL_Color c{255, 255, 255, 255};
    // Circles of 60 to 90 px, one size each: 4000 to 9000 px a stamp with its margin.
    auto draw = [&](int i) {
        const float side = 60.f + static_cast<float>(i) * 0.125f;
        const Vector2 q[4] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
        EXPECT_TRUE(stamps.Draw(ImageShape::Circle, q, {side, side}, 0, 0, 1, c));
    };
    int n = 0;
    while (n < 240 && stamps.Made() == static_cast<std::uint64_t>(stamps.Count())) draw(n++);  // until one went
    ASSERT_LT(n, 240) << "the budget holds them all";
    const auto made = stamps.Made();
    draw(n - 1);  // the newest is kept
    draw(n - 2);
    EXPECT_EQ(stamps.Made(), made);
    draw(0);  // the first one drawn: the oldest, gone
    EXPECT_EQ(stamps.Made(), made + 1);
    draw(n - 2);  // still there: it was used after the first one went
    EXPECT_EQ(stamps.Made(), made + 1);
}

// What a mask hides entirely (the far parts of a scrolled map) gets no stamp.
TEST(PainterStampsTest, ShapesWhollyOutsideTheirClipAreNotStamped) {
    sdltest::SoftwareCanvas canvas(720, 1280);
    engine::SdlPainter painter(canvas.Renderer());
    ASSERT_TRUE(painter.StampsShapes());
    auto circle = [](float x, float y, float side) {
        engine::DrawCommand c;
        c.kind = engine::DrawKind::Shape;
        c.shape = ImageShape::Circle;
        c.corners[0] = {x, y};
        c.corners[1] = {x + side, y};
        c.corners[2] = {x + side, y + side};
        c.corners[3] = {x, y + side};
        c.center = {x + side / 2, y + side / 2};
        c.size = {side, side};
        c.clipped = true;
        c.clip = {0, 200, 720, 800};
        return c;
    };
    const std::vector<engine::DrawCommand> commands{circle(100, 400, 40), circle(100, 1100, 50), circle(300, -300, 60),
                                                    circle(300, 180, 70)};
    painter.Paint(commands, engine::Color::Black(), engine::Letterbox::Fit(720, 1280), 720, 1280);
    EXPECT_EQ(painter.Stamps().Made(), 2u) << "the one inside and the one across the clip's edge";
}
