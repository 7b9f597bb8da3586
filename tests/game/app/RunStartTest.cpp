// Every way a run starts signs the player in to the game service once, so
// a run that skips the splash still reports its achievements.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/app/RunStart.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/game/app/ShellFixture.h"

namespace {

class RunStartTest : public shell::ShellTest {
protected:
    // The real scenes are needed, as the test checks which one each start ends up in.
    RunStartTest() { RegisterGameContent(); }
};

TEST_F(RunStartTest, EveryStartPathSignsIn) {
    // The first row names the splash and also a level, and the level wins: the run opens on Level
    // and the splash is skipped.
    struct Case {
        const char* name;
        const char* scene;
        const char* level;
        const char* shown;
    } cases[] = {
        {"--level 1-2", "Splash", "1-2", "Level"},
        {"--scene Menu", "Menu", "", "Menu"},
        {"--scene LevelSelect", "LevelSelect", "", "LevelSelect"},
        {"--scene End", "End", "", "End"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round has to begin like a new run, or the sign-in of the round before could stand
        // in for this one.
        testing_support::RestartGame();
        // The list still holds the calls of the previous round, which would spoil the count of
        // exactly one.
        calls.clear();
        RunStart::Begin(h.world(), c.scene, c.level);
        h.Step(2);
        ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), c.shown);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Initialize 001"), 1) << "signed in once";
    }
}

TEST_F(RunStartTest, TheSplashSignsInAtItsHandOverNotBefore) {
    RunStart::Begin(h.world(), RunStart::kSplashScene, "");
    // Two frames leave the splash on screen, so a sign-in seen here would have come from Begin and
    // not from the hand-over.
    h.Step(2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Initialize 001"), 0);
}

}  // namespace
