#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/backend/sdl/ShapeMesh.h"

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
