// The game plays itself through every shipped level, as `quadrelle
// --autoplay --level 1-1` does: every level is won with three stars, the
// bonus included, and the progress it saved says so.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "game/app/LaunchOptions.h"
#include "game/autoplay/Autoplayer.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/play/LevelLauncher.h"
#include "game/save/SaveManager.h"
#include "game/scenes/SceneRegistry.h"

namespace {

namespace LM = Tarn::LevelManager;

class AutoplayTest : public ::testing::Test {
protected:
    AutoplayTest() {
        LM::LevelManager::ResetForTests();
        LM::LevelManagerExtension::ResetForTests();
        SaveManager::ResetForTests();
        RegisterGameContent();
        for (const char* scene : {"Menu", "LevelSelect", "End"})
            if (!engine::SceneManager::IsRegistered(scene)) engine::SceneManager::Register(scene, [](engine::Scene&) {});
    }
    ~AutoplayTest() override {
        LM::LevelManager::ResetForTests();
        LM::LevelManagerExtension::ResetForTests();
        SaveManager::ResetForTests();
    }
    engine::testing::Harness h;
};

// The catalogue's playable levels: "W-L" Args of LEVEL and EXTRA entries.
std::set<std::string> PlayableLevels() {
    std::set<std::string> ids;
    for (const auto& group : LM::LevelManager::Config().Groups())
        for (const auto& level : group->Levels())
            if ((level->Type() == LM::Levels::LevelType::LEVEL || level->Type() == LM::Levels::LevelType::EXTRA) &&
                LaunchOptions::IsLevelId(level->Args()))
                ids.insert(level->Args());
    return ids;
}

TEST_F(AutoplayTest, WinsEveryShippedLevelWithThreeStars) {
    Autoplayer& autoplayer = Autoplayer::Start();
    autoplayer.quitWhenDone = false;
    LevelLauncher::Open("1-1");
    // About a minute of game time a level is far more than any needs.
    const std::set<std::string> all = PlayableLevels();
    const int limit = static_cast<int>(all.size()) * 60 * 60;
    for (int frame = 0; frame < limit && !autoplayer.Done(); ++frame) h.Step();
    ASSERT_TRUE(autoplayer.Done()) << "autoplay did not finish";

    std::set<std::string> won;
    for (const auto& r : autoplayer.Results()) {
        EXPECT_TRUE(r.won) << r.level << ": " << r.trouble;
        EXPECT_EQ(r.stars, 3) << r.level;
        EXPECT_TRUE(won.insert(r.level).second) << r.level << " was played twice";
    }
    EXPECT_EQ(won, all);
    EXPECT_EQ(autoplayer.ExitCode(), 0);

    // What it saved reads back: every level holds three stars.
    LM::LevelManager::ResetForTests();
    SaveManager::ResetForTests();
    SaveManager::Instance().Init();
    ASSERT_TRUE(LM::LevelManager::LevelProgress().Load().Complete());
    for (const auto& group : LM::LevelManager::Config().Groups())
        for (const auto& level : group->Levels())
            if (all.count(level->Args())) {
                auto vars = level->Variables();
                EXPECT_EQ(vars["Stars"], "3") << level->Args();
                EXPECT_TRUE(level->IsComplete()) << level->Args();
            }
}

}  // namespace
