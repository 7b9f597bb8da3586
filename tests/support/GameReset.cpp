#include "tests/support/GameReset.h"

#include <gtest/gtest.h>

#include "game/achievements/AchievementManager.h"
#include "game/app/LaunchOptions.h"
#include "game/autoplay/Autoplayer.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/save/SaveManager.h"
#include "game/scenes/SceneRegistry.h"
#include "game/services/AchievementsScreen.h"
#include "game/services/GameService.h"

namespace testing_support {

void RestartGame() {
    Tarn::LevelManager::LevelManager::ResetForTests();
    Tarn::LevelManager::LevelManagerExtension::ResetForTests();
    SaveManager::ResetForTests();
}

void ResetGameState() {
    RestartGame();
    AchievementSystem::AchievementManager::ResetForTests();
    GameService::ResetForTests();
    LaunchOptions::Current() = LaunchOptions{};
    Autoplayer::ResetForTests();
    AchievementsScreen::ResetForTests();
    // A test's stand-in for a game scene may capture what its test owned.
    RestoreGameContent();
}

namespace {

// Before a test's fixture is made and after it is gone, so a test that stops
// half-way (a failed ASSERT, a throw) leaves nothing to the next one.
class ResetAroundEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetGameState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ResetGameState(); }
};

// This file is linked into every game test executable as an object of its
// own (not from an archive), so the listener is in place before main runs.
[[maybe_unused]] const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEachTest);
    return true;
}();

}  // namespace

}  // namespace testing_support
