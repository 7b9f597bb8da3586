#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/backend/sdl/ShapeMesh.h"
#include "tests/engine/backend/sdl/SoftwareCanvas.h"

using engine::ImageShape;
using engine::ShapeMesh;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265f;

// Area covered by the triangles (each counted once per triangle).
float TriangleArea(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    float sum = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        auto a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

struct Case {
    const char* name;
    ImageShape shape;
    float w, h, radius;
    float area, perimeter;  // of the exact shape
};

// The triangles and the inner rectangle together cover the shape (up to
// half a pixel beyond its edge, where the soft rim fades out) exactly once:
// nothing is left bare and nothing is drawn twice.
TEST(ShapeMeshTest, TrianglesAndTheInnerRectangleCoverTheShapeOnce) {
    const Case cases[] = {
        {"rectangle", ImageShape::Rectangle, 300, 80, 0, 300 * 80, 2 * 380},
        {"rounded rectangle", ImageShape::RoundedRectangle, 320, 88, 22, 320 * 88 - (4 - kPi) * 22 * 22,
         2 * (320 + 88) - 8 * 22 + 2 * kPi * 22},
        {"circle", ImageShape::Circle, 120, 120, 0, kPi * 60 * 60, 2 * kPi * 60},
        {"diamond", ImageShape::Diamond, 100, 60, 0, 100 * 60 / 2.f, 4 * std::sqrt(50.f * 50 + 30 * 30)},
        {"triangle", ImageShape::Triangle, 100, 80, 0, 100 * 80 / 2.f, 100 + 2 * std::sqrt(50.f * 50 + 80 * 80)},
    };
    for (const Case& c : cases) {
        for (bool turned : {false, true}) {
            // Upright at (10.3, 20.7), or turned by 30 degrees.
            Vector2 quad[4] = {{10.3f, 20.7f}, {10.3f + c.w, 20.7f}, {10.3f + c.w, 20.7f + c.h}, {10.3f, 20.7f + c.h}};
            if (turned) {
                float s = std::sin(30 * kPi / 180), k = std::cos(30 * kPi / 180);
                for (auto& p : quad) p = {p.x * k - p.y * s + 200, p.x * s + p.y * k};
            }
            std::vector<SDL_Vertex> v;
            std::vector<int> idx;
            SDL_Rect inner;
            ShapeMesh::Append(c.shape, quad, {c.w, c.h}, c.radius, 0, 1.f, SDL_Color{255, 0, 0, 255}, v, idx, &inner);
            // SDL's software renderer takes two triangles in a row that share an
            // edge for a rectangle and may fill the wrong one.
            int pairs = 0;
            for (size_t t = 3; t + 2 < idx.size(); t += 3) {
                long shared = 0;
                for (size_t k = 0; k < 3; ++k) shared += std::count(&idx[t - 3], &idx[t], idx[t + k]);
                pairs += shared >= 2 ? 1 : 0;
            }
            EXPECT_EQ(pairs, 0) << c.name << (turned ? " turned" : "") << ": triangles in a row sharing an edge";
            float covered = TriangleArea(v, idx) + static_cast<float>(inner.w * inner.h);
            float expected = c.area + c.perimeter * 0.5f;
            EXPECT_NEAR(covered, expected, expected * 0.01f) << c.name << (turned ? " turned" : "");
            if (turned) {
                EXPECT_EQ(inner.w, 0) << c.name << ": a turned shape is all triangles";
            } else if (c.shape != ImageShape::Triangle) {
                EXPECT_GT(inner.w * inner.h, c.area * 0.4f) << c.name;
            }
        }
    }
}

// Drawn by SDL's software renderer (the window's under Xvfb, and every
// screenshot's) in a colour half see-through, every pixel well inside the
// shape shows exactly one layer of it: no pixel is left bare (the dark dashes
// the end window's pills showed where a cap meets the body) and none is drawn
// twice.
TEST(ShapeMeshTest, SdlsSoftwareRendererCoversTheInsideOnce) {
    struct Case {
        const char* name;
        ImageShape shape;
        Vector2 quad[4];  // window px
        Vector2 size;     // the box's units
        float radius, pixelsPerUnit;
    };
    const Case cases[] = {
        {"the end window's secondary pill",
         ImageShape::RoundedRectangle,
         {{87.500008f, 470}, {362.5f, 470}, {362.5f, 527.5f}, {87.500008f, 527.5f}},
         {440, 92},
         46,
         0.625f},
        {"a diamond turned by a quarter",
         ImageShape::Diamond,
         {{230, 100}, {230, 200}, {170, 200}, {170, 100}},
         {100, 60},
         0,
         1},
        {"a square turned by 45 degrees",
         ImageShape::Rectangle,
         {{200, 40}, {300, 140}, {200, 240}, {100, 140}},
         {141.42136f, 141.42136f},
         0,
         1},
        {"corners rounder by less than a pixel, turned by a half",
         ImageShape::RoundedRectangle,
         {{330.4f, 380.2f}, {60.4f, 380.2f}, {60.4f, 200.2f}, {330.4f, 200.2f}},
         {270, 180},
         0.2f,
         1},
        {"a long rounded rectangle, turned",
         ImageShape::RoundedRectangle,
         {{70.84442f, 248.47592f}, {42.18661f, 223.12906f}, {181.72446f, 65.36394f}, {210.38226f, 90.7108f}},
         {41.033f, 225.892f},
         8.899f,
         0.9324f},
        {"an upright circle",
         ImageShape::Circle,
         {{20.3f, 250.6f}, {180.3f, 250.6f}, {180.3f, 410.6f}, {20.3f, 410.6f}},
         {256, 256},
         0,
         0.625f},
    };
    sdltest::SoftwareCanvas canvas(380, 540);
    for (const Case& c : cases) {
        canvas.Clear({0, 0, 0, 255});
        canvas.Triangles(c.shape, c.quad, c.size, c.radius, 0, c.pixelsPerUnit, {255, 255, 255, 128});
        const auto px = canvas.Read();
        // The outline in window px, and how far a point lies inside it.
        std::vector<Vector2> outline;
        for (auto p : ShapeMesh::Outline(c.shape, c.size, c.radius, c.pixelsPerUnit))
            outline.push_back(c.quad[0] + (c.quad[1] - c.quad[0]) * (p.x / c.size.x) +
                              (c.quad[3] - c.quad[0]) * (p.y / c.size.y));
        float area = 0;
        for (size_t i = 0; i < outline.size(); ++i) {
            Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
            area += a.x * b.y - b.x * a.y;
        }
        auto depth = [&](Vector2 p) {
            float d = 1e9f;
            for (size_t i = 0; i < outline.size(); ++i) {
                Vector2 a = outline[i], e = outline[(i + 1) % outline.size()] - a;
                float len = std::sqrt(e.x * e.x + e.y * e.y);
                if (len < 1e-6f) continue;
                d = std::min(d, ((p.x - a.x) * e.y - (p.y - a.y) * e.x) * (area >= 0 ? -1.f : 1.f) / len);
            }
            return d;
        };
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto p : c.quad) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        int inside = 0, bare = 0, twice = 0;
        for (int y = std::max(0, int(y0)); y < std::min(canvas.Height(), int(y1) + 1); ++y)
            for (int x = std::max(0, int(x0)); x < std::min(canvas.Width(), int(x1) + 1); ++x) {
                if (depth({x + 0.5f, y + 0.5f}) < 2) continue;
                ++inside;
                int red = px[(static_cast<size_t>(y) * canvas.Width() + x) * 4];
                bare += red < 127 ? 1 : 0;
                twice += red > 129 ? 1 : 0;
            }
        EXPECT_GT(inside, 1000) << c.name;
        EXPECT_EQ(bare, 0) << c.name;
        EXPECT_EQ(twice, 0) << c.name;
    }
}

TEST(ShapeMeshTest, ARingIsABandWithAHole) {
    Vector2 quad[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    SDL_Rect inner;
    ShapeMesh::Append(ImageShape::Ring, quad, {100, 100}, 0, 10, 1.f, SDL_Color{255, 255, 255, 255}, v, idx, &inner);
    EXPECT_EQ(inner.w, 0);
    float band = kPi * (50 * 50 - 40 * 40);
    EXPECT_NEAR(TriangleArea(v, idx), band + 2 * kPi * 50 * 0.5f + 2 * kPi * 40 * 0.5f, band * 0.02f);
    // A ring thicker than its radius is a disc.
    v.clear();
    idx.clear();
    ShapeMesh::Append(ImageShape::Ring, quad, {100, 100}, 0, 60, 1.f, SDL_Color{255, 255, 255, 255}, v, idx, &inner);
    EXPECT_NEAR(TriangleArea(v, idx) + float(inner.w * inner.h), kPi * 2500 + kPi * 50, 2500 * kPi * 0.01f);
}

TEST(ShapeMeshTest, ACornerRadiusLargerThanTheShapeIsClamped) {
    auto outline = ShapeMesh::Outline(ImageShape::RoundedRectangle, {40, 20}, 500, 1.f);
    for (auto& p : outline) {
        EXPECT_GE(p.x, -1e-3f);
        EXPECT_LE(p.x, 40 + 1e-3f);
        EXPECT_GE(p.y, -1e-3f);
        EXPECT_LE(p.y, 20 + 1e-3f);
    }
    // Empty shapes draw nothing.
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    Vector2 quad[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    ShapeMesh::Append(ImageShape::Circle, quad, {0, 0}, 0, 0, 1.f, SDL_Color{}, v, idx);
    EXPECT_TRUE(idx.empty());
}

}  // namespace
