#pragma once
// A headless world with a resources folder of its own: a small catalogue
// (screens; world 1 with levels and an extra; world 2) and the achievement
// assets each test writes. The game service is a recorder of unlocks, and
// the achievement and level managers start fresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"
#include "game/achievements/AchievementConfig.h"
#include "game/achievements/AchievementManager.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/save/SaveManager.h"
#include "game/services/GameService.h"
#include "tests/support/GameReset.h"

namespace achievements_test {

using AchievementSystem::AchievementConfig;
using AchievementSystem::AchievementManager;
using nlohmann::json;
namespace LM = Tarn::LevelManager;

// Records the unlocks that reach the game service; always enabled.
class UnlockRecorder : public IService {
public:
    // Keeps a reference to the caller's list, which therefore has to outlive the recorder.
    explicit UnlockRecorder(std::vector<std::string>& sent) : sent_(sent) {}
    bool IsStarted() override { return true; }
    void Initialize(bool, bool, bool, BoolCallback) override {}
    bool GameCenterInitilized() override { return true; }
    void UnlockAchievement(const std::string& id, float progress, BoolCallback cb) override {
        // An unlock becomes one string, such as "w@50", with "+cb" added if a callback came along.
        // The progress loses its fraction, so 12.5 is recorded as 12. The callback itself is not
        // called.
        sent_.push_back(id + "@" + std::to_string(static_cast<int>(progress)) + (cb ? "+cb" : ""));
    }
    bool CloudInitialized() override { return false; }
    void LoadSave(const std::string&, LoadCallback) override {}
    void SetSave(const std::string&, const std::string&, float, BoolCallback) override {}
    void ShowAchievements() override {}

private:
    std::vector<std::string>& sent_;
};

// A braced list of pairs that each start with a string becomes a JSON object in nlohmann::json.
// The ID doubles as the name, and all entries share one scene and start unlocked.
inline json Entry(const std::string& id, const std::string& type) {
    return {{"ID", id}, {"Name", id}, {"SceneInfo", {{"sceneName", "Level"}}}, {"Type", type}, {"Lock", false}};
}

inline json Catalogue() {
    return {{"ID", "CFG"},
            {"IsActive", true},
            {"Groups",
             {{{"ID", "G0"}, {"Name", "Screens"}, {"Levels", {Entry("M", "OTHER")}}},
              {{"ID", "G1"},
               {"Name", "World 1"},
               {"Levels", {Entry("L11", "LEVEL"), Entry("E1", "EXTRA"), Entry("L12", "LEVEL")}}},
              {{"ID", "G2"}, {"Name", "World 2"}, {"Levels", {Entry("L21", "LEVEL")}}}}}};
}

inline json Level(const std::string& id, const std::string& levelType, std::vector<std::string> levels) {
    return {{"Kind", "Level Achievement"}, {"Id", id}, {"Progress", 100}, {"LevelType", levelType}, {"Levels", levels}};
}
// Differs from Level in its kind and in the number of stars, 3 unless the test says otherwise.
inline json Stars(const std::string& id, const std::string& levelType, std::vector<std::string> levels,
                  int levelStars = 3) {
    return {{"Kind", "Start Achievement"}, {"Id", id},         {"Progress", 100},
            {"LevelType", levelType},      {"Levels", levels}, {"LevelStars", levelStars}};
}
inline json Moves(const std::string& id) {
    return {{"Kind", "Moves Achievement"}, {"Id", id}, {"Progress", 100}, {"MinMoves", 9}};
}
// A list, whatever the compiler makes of a braced json with one element.
inline json Config(std::vector<json> achievements, bool active = true) {
    return {{"IsActive", active}, {"Achievements", json(std::move(achievements))}};
}

class AchievementTest : public ::testing::Test {
protected:
    AchievementTest() {
        root = h.DataDir() / "res";
        std::filesystem::create_directories(root / LM::LevelConfig::kFolder);
        std::filesystem::create_directories(root / AchievementConfig::kFolder);
        std::ofstream(root / "settings.json") << R"({"savePassword": "achievement-test"})";
        std::ofstream(root / LM::LevelConfig::kFolder / "catalogue.json") << Catalogue().dump(2);
        engine::Resources::SetRoot(root);
        Fresh();
        GameService::ResetForTests(std::make_unique<UnlockRecorder>(sent));
    }
    // Before the members go: the recorder writes into sent.
    ~AchievementTest() override { testing_support::ResetGameState(); }

    // A new run: the managers made again from the resources.
    void Fresh() {
        engine::Resources::ClearCache();
        AchievementManager::ResetForTests();
        testing_support::RestartGame();
    }
    void WriteText(const std::string& file, const std::string& text) {
        std::ofstream(root / AchievementConfig::kFolder / file) << text;
        engine::Resources::ClearCache();
    }
    void WriteAsset(const std::string& file, const json& j) { WriteText(file, j.dump(2)); }

    LM::LevelPtr L(const std::string& id) {
        auto l = LM::LevelConfigExtension::FindLevelByID(LM::LevelManager::Config(), id);
        // A mistyped ID ends the test with a message that names it, instead of handing on a null
        // level.
        if (!l) throw std::runtime_error("test catalogue has no level " + id);
        return l;
    }
    // Dispatches and returns what reached the game service.
    std::vector<std::string> Dispatch(const std::string& eventName) {
        // Unlocks of earlier dispatches are dropped, so the returned copy holds just those of this
        // event.
        sent.clear();
        AchievementManager::DipatchEvent(eventName);
        return sent;
    }

    // Declared first and so destroyed last: root lies inside its data folder, and the destructor's
    // resets run while it is still there.
    engine::testing::Harness h;
    std::filesystem::path root;
    std::vector<std::string> sent;
};

using Sent = std::vector<std::string>;

}  // namespace achievements_test
