// The tutorial overlays' moving pictures show the move the piece takes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "game/content/LevelUtil.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"
#include "game/widgets/TutorialDemo.h"

namespace {

using engine::Vector3;

// The edge piece stops at a corner when dragged straight at a cell round it:
// its lesson drags it along one side, round the corner and along the next,
// never across.
TEST(LevelTutorialsTest, TheEdgeLessonDragsThePieceRoundACorner) {
    engine::testing::Harness h;
    RegisterGameContent();
    engine::SceneManager::Register("EdgeLesson", [](engine::Scene&) {
        auto* canvas = SceneKit::AddOverlayCanvas("Canvas");
        engine::Instantiate(engine::Resources::LoadTemplate(LevelUtil::TutorialPath(3, 6)), &canvas->transform());
    });
    h.LoadScene("EdgeLesson");
    h.Step();
    auto* demo = engine::GameObject::FindObjectOfType<TutorialDemo>();
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(demo->piece);
    ASSERT_EQ(demo->slideVia.size(), 1u) << "one corner on the way";
    const Vector3 from = demo->slideFrom, corner = demo->slideVia[0], to = demo->slideTo;
    EXPECT_TRUE(from.x == corner.x || from.y == corner.y) << "the first leg runs along one side";
    EXPECT_TRUE(corner.x == to.x || corner.y == to.y) << "the second along the next";
    EXPECT_FALSE(from.x == to.x || from.y == to.y) << "the two legs turn a corner";

    std::vector<Vector3> seen;
    for (int frame = 0; frame < 240; ++frame) {
        h.Step();
        seen.push_back(demo->piece->LocalPosition());
    }
    bool passedCorner = false, reachedEnd = false;
    for (size_t i = 0; i < seen.size(); ++i) {
        const Vector3 at = seen[i];
        passedCorner |= Vector3::Distance(at, corner) < 0.3f;
        reachedEnd |= passedCorner && Vector3::Distance(at, to) < 1e-3f;
        // Always on one of the two legs: never across the corner's inside.
        const bool onFirst = std::fabs(from.x - corner.x) < 1e-4f ? std::fabs(at.x - corner.x) < 1e-3f
                                                                  : std::fabs(at.y - corner.y) < 1e-3f;
        const bool onSecond = std::fabs(corner.x - to.x) < 1e-4f ? std::fabs(at.x - corner.x) < 1e-3f
                                                                 : std::fabs(at.y - corner.y) < 1e-3f;
        EXPECT_TRUE(onFirst || onSecond) << "frame " << i << " at " << at.x << ", " << at.y;
    }
    EXPECT_TRUE(passedCorner);
    EXPECT_TRUE(reachedEnd) << "and it ends where its tab meets the fixed piece's";
}

}  // namespace
