/*
 * Places box colliders in a small world and checks which of them Physics2D::OverlapPoint returns
 * for a world point. Each test gets its own Harness through the fixture and queries right after a
 * change, with no frame step between. Besides geometry, the tests cover what else decides a hit:
 * layer mask, enabled and active state, and draw order, which is compared with the last command of
 * DrawList::Build.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

constexpr int kCells = 8, kPieces = 9;

class OverlapPointTest : public ::testing::Test {
protected:
    // Returns the collider rather than its object, so a test can compare it directly with a query
    // result and still reach the object through gameObject().
    BoxCollider2D* Box(const char* name, Vector3 at, Vector2 size, int layer) {
        auto* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        g->SetLayer(layer);
        auto* c = g->AddComponent<BoxCollider2D>();
        c->size = size;
        return c;
    }
    engine::testing::Harness h;
};

TEST_F(OverlapPointTest, FindsTheColliderOnTheAskedLayersOnly) {
    auto* cell = Box("Cell", {0, 0, 0}, {4.4f, 4.4f}, kCells);
    auto* piece = Box("Piece", {0, 0, 0}, {4.4f, 4.4f}, kPieces);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}, Physics2D::LayerBit(kCells)), cell);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}, Physics2D::LayerBit(kPieces)), piece);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), piece);  // both layers: the topmost
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}, Physics2D::LayerBit(3)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPointAll({1, 1}).size(), 2u);
}

TEST_F(OverlapPointTest, EdgesAndShapeFollowTheTransform) {
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The box covers 4.4 ± 2.2 in x and -4.4 ± 2.2 in y. (6.6, -2.2) is thus its exact corner and
    // must count as inside, while 6.7 and 2.19 lie just past the right edge at 6.6 and the left
    // edge at 2.2.
    auto* c = Box("Cell", {4.4f, -4.4f, 0}, {4.4f, 4.4f}, kCells);
    const int mask = Physics2D::LayerBit(kCells);
    for (auto k : {Case{{4.4f, -4.4f}, true}, Case{{6.6f, -2.2f}, true}, Case{{6.7f, -4.4f}, false},
                   Case{{2.19f, -4.4f}, false}})
        EXPECT_EQ(Physics2D::OverlapPoint(k.point, mask) == c, k.inside) << k.point;

    // Turned 45 degrees: the corner region of the square is now outside.
    c->transform().SetEulerAngles({0, 0, 45});
    // The point is 2.1 right of and 2.1 above the centre, about 2.97 along the diagonal, where the
    // turned square reaches just 2.2.
    EXPECT_EQ(Physics2D::OverlapPoint({6.5f, -2.3f}, mask), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({4.4f, -1.4f}, mask), c);  // 3 up: inside the diamond (half-diagonal 3.11)
    // Offset and scale.
    c->transform().SetEulerAngles({0, 0, 0});
    // The offset is in local units, so the x scale of 2 doubles it together with the size: the
    // centre moves to 6.4 and the box covers x from 2.0 to 10.8. The hit at 10.7 and the miss at
    // 1.9 test both ends.
    c->offset = {1, 0};
    c->transform().SetLocalScale({2, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({4.4f + 2 + 4.3f, -4.4f}, mask), c);  // centre at +2, half-width 4.4
    EXPECT_EQ(Physics2D::OverlapPoint({4.4f - 2.5f, -4.4f}, mask), nullptr);
    // A half turn about y flips the box over but it still covers the same area.
    c->offset = {0, 0};
    c->transform().SetLocalScale({1, 1, 1});
    c->transform().SetEulerAngles({0, 180, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({5.4f, -4.4f}, mask), c);
}

TEST_F(OverlapPointTest, DisabledCollidersAndInactiveObjectsAreNotFound) {
    auto* c = Box("Cell", {0, 0, 0}, {4.4f, 4.4f}, kCells);
    c->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    c->SetEnabled(true);
    c->gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    c->gameObject().SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), c);
}

// The one drawn on top takes the touch: the same key orders drawing and hits.
TEST_F(OverlapPointTest, TheColliderDrawnOnTopIsHitFirst) {
    struct Case {
        const char* what;
        int firstOrder, secondOrder;  // sorting orders of the first and the second object made
        bool firstInCanvas;           // the first one under a world canvas (order 3) instead of a sprite
        const char* top;
    };
    for (auto k : {Case{"higher sorting order, earlier in the hierarchy", 5, 0, false, "first"},
                   Case{"same order: the later sibling", 0, 0, false, "second"},
                   Case{"lower sorting order, later in the hierarchy", 0, -1, false, "first"},
                   Case{"a world canvas above a sprite", 0, 2, true, "first"}}) {
        SCOPED_TRACE(k.what);
        // Boxes left from the round before would lie on the queried point too, so the world is
        // emptied first. The camera is a root as well and has to be made again.
        for (auto* r : h.world().AllRoots()) DestroyImmediate(r);
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        GameObject* parent = nullptr;
        if (k.firstInCanvas) {
            parent = GameObject::CreateUI("GridCanvas");
            auto* canvas = parent->AddComponent<Canvas>();
            canvas->renderMode = RenderMode::World;
            canvas->sortingOrder = 3;
        }
        auto make = [&](const char* name, int order, Transform* under) {
            auto* g = GameObject::Create(name, under);
            g->AddComponent<SpriteRenderer>()->sortingOrder = order;
            g->AddComponent<BoxCollider2D>()->size = {4.4f, 4.4f};
            return g;
        };
        // In the canvas case the first object's own order 0 would lose to the second's 2; it wins
        // through the canvas's 3.
        make("first", k.firstOrder, parent ? &parent->transform() : nullptr);
        make("second", k.secondOrder, nullptr);
        auto* hit = Physics2D::OverlapPoint({0.5f, 0.5f});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject().Name(), k.top);
        auto drawn = DrawList::Build(h.world());
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.back().source->Name(), k.top) << "drawn last, on top";
    }
}

}  // namespace
