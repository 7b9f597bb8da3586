// The piece emblems tell how a piece moves.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "game/board/PieceKinds.h"
#include "game/scenes/BoardTemplates.h"

namespace {

// The edge piece goes on round the corners: its emblem's arrows run round
// the whole track, one on every side, all the same way.
TEST(PieceEmblemTest, TheEdgePiecesArrowsRunRoundTheRing) {
    engine::testing::Harness h;
    auto* root = engine::GameObject::CreateUI("Edge");
    BoardTemplates::AddBody(*root, PieceKinds::kEdge);
    std::set<int> sides;
    int arrows = 0;
    root->VisitTree([&](engine::GameObject& part) {
        if (part.Name().rfind("Arrow", 0) != 0) return;
        ++arrows;
        const engine::Vector3 at = part.transform().LocalPosition();
        // Arrowheads point up before their turn.
        const float towards = (part.transform().LocalEulerAngles().z + 90.f) * engine::kDeg2Rad;
        const float dx = std::cos(towards), dy = std::sin(towards);
        EXPECT_LT(at.x * dy - at.y * dx, -0.1f) << part.Name() << " points clockwise round the centre";
        // The side it sits on: 0 right, 1 down, 2 left, 3 up.
        sides.insert(std::fabs(at.x) > std::fabs(at.y) ? (at.x > 0 ? 0 : 2) : (at.y > 0 ? 3 : 1));
    });
    EXPECT_EQ(arrows, 4);
    EXPECT_EQ(sides.size(), 4u) << "one on every side";
}

}  // namespace
