// The game's process-wide state does not pass from one test to the next:
// the first test leaves some in every part of it and the second, run after
// it, finds none (tests/support/GameReset.h).
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/Harness.h"
#include "game/achievements/AchievementConfig.h"
#include "game/achievements/AchievementManager.h"
#include "game/achievements/MovesAchievement.h"
#include "game/app/LaunchOptions.h"
#include "game/levelmanager/LevelManager.h"
#include "game/save/SaveManager.h"
#include "game/services/EditorService.h"
#include "game/services/GameService.h"

namespace {

// Marks both the achievement and the saved value, so whatever is carried over can be recognised.
constexpr const char* kLeftBehind = "left.behind";

// Has to run before the next test. GoogleTest runs the tests of a suite in the order they are
// written unless told to shuffle, and the next test run alone would have nothing left over to
// find.
TEST(GameResetTest, AFirstTestLeavesStateInEveryPart) {
    engine::testing::Harness h;
    LaunchOptions::Current().scene = "Menu";
    LaunchOptions::Current().level = "1-1";
    LaunchOptions::Current().autoplay = true;
    GameService::ResetForTests(std::make_unique<EditorService>());
    AchievementSystem::AchievementConfig config;
    auto moves = std::make_shared<AchievementSystem::MovesAchievement>();
    moves->Id = kLeftBehind;
    config.AddAchievement(moves);
    AchievementSystem::AchievementManager::ResetForTests(&config);
    SaveManager::Instance().Init();
    SaveManager::Instance().SaveVariable("1", kLeftBehind);
    // Instance makes the level manager on demand while Exists only looks, which lets the next test
    // ask without making one itself.
    Tarn::LevelManager::LevelManager::Instance();
    ASSERT_TRUE(Tarn::LevelManager::LevelManager::Exists());
}

TEST(GameResetTest, TheNextFindsNone) {
    engine::testing::Harness h;
    EXPECT_EQ(LaunchOptions::Current().scene, "");
    EXPECT_EQ(LaunchOptions::Current().level, "");
    EXPECT_FALSE(LaunchOptions::Current().autoplay);
    // The service left behind is recognised by its type, so a null cast means it has been
    // replaced.
    EXPECT_EQ(dynamic_cast<EditorService*>(&GameService::Instance().MobileGameService()), nullptr)
        << "the shipped setting's adapter";
    for (const auto& a : AchievementSystem::AchievementManager::Instance().Config()->Achievements())
        EXPECT_NE(a->Id, kLeftBehind);
    // Readiness is asked without calling Init, which would make any store ready and hide an old
    // one.
    EXPECT_FALSE(SaveManager::Instance().IsReady()) << "a new store, nothing read yet";
    EXPECT_FALSE(Tarn::LevelManager::LevelManager::Exists());
}

}  // namespace
