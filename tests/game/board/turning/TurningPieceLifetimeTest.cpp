// A turning piece whose body goes before its holder: the turn's completion
// and the tap subscription die with the piece.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "game/board/Grid.h"
#include "game/board/RotatableSquare.h"
#include "game/board/Square.h"
#include "game/content/GameLevel.h"
#include "game/scenes/BoardTemplates.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"

namespace {

class TurningPieceLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameContent();
        engine::SceneManager::Register("TurnLifetime", [](engine::Scene&) {
            SceneKit::AddMainCamera();
            SceneKit::AddGameManager("");
            SceneKit::AddSfxManager();
            engine::Instantiate(engine::Resources::LoadTemplate(BoardTemplates::kBoard));
        });
        h.LoadScene("TurnLifetime");
        h.Step();
        GameLevel level;
        level.ID = "9-9";
        level.SetXmlGrid("0,0,0,0 | 0,1-1-2-3-4,0,0 | 0,0,0,0 | 0,0,0,0");
        piece = engine::GameObject::FindObjectOfType<Grid>()->Initialize(level).at(0);
        piece->OnInteracionFinish.Subscribe([this](Square*) { ++finished; });
        h.Step();
        at = piece->transform().Position();
        holder = piece->transform().Parent();
    }

    engine::testing::Harness h;
    Square* piece = nullptr;
    engine::Transform* holder = nullptr;
    engine::Vector3 at;
    int finished = 0;
};

TEST_F(TurningPieceLifetimeTest, BodyDestroyedDuringTheTurnEndsItQuietly) {
    h.Tap(at);
    engine::DestroyImmediate(&piece->gameObject());
    h.StepSeconds(0.5f);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
    EXPECT_FALSE(holder->IsDestroyed());
}

TEST_F(TurningPieceLifetimeTest, TapAfterThePieceScriptIsGoneDoesNothing) {
    engine::DestroyImmediate(piece->GetComponent<RotatableSquare>());
    h.Tap(at);  // the recogniser is still there; the piece that listened is not
    h.StepSeconds(0.5f);
    EXPECT_EQ(piece->sides, (SideCodes{1, 2, 3, 4}));
    EXPECT_EQ(finished, 0);
}

}  // namespace
