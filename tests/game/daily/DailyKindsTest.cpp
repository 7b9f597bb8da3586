// The kinds a player has met come from the catalogue levels they completed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/testing/Harness.h"
#include "game/daily/DailyKinds.h"
#include "game/daily/DailyPuzzle.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"

namespace {

namespace LM = Tarn::LevelManager;

void Complete(const std::string& args) {
    for (const auto& level :
         LM::LevelConfigExtension::GetLevelsType(LM::LevelManager::Config(), LM::Levels::LevelType::LEVEL))
        if (level->Args() == args) return level->SetIsComplete(true);
    FAIL() << "no catalogue level " << args;
}

TEST(DailyKindsTest, TheFirstWorldsKindsAndThoseOfEveryLevelCompleted) {
    engine::testing::Harness h;  // the shipped catalogue and levels
    EXPECT_EQ(DailyKinds::Met(), (std::set<int>{0, 1, 2})) << "before any level";
    EXPECT_EQ(DailyPuzzle::ReachOf(DailyKinds::Met()), DailyPuzzle::kFirstWorldReach);
    Complete("2-1");  // the first drag
    EXPECT_EQ(DailyKinds::Met(), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(DailyPuzzle::ReachOf(DailyKinds::Met()), 4);
    Complete("3-1");  // the diagonal, before the step is met: the reach waits for it
    EXPECT_EQ(DailyPuzzle::ReachOf(DailyKinds::Met()), 4);
    Complete("2-6");
    EXPECT_EQ(DailyPuzzle::ReachOf(DailyKinds::Met()), 6);
}

}  // namespace
