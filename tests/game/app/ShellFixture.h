#pragma once
// What the shell's tests share: a game service that records what it was
// asked, and a fresh level manager, save store and game service around each test.
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/save/SaveManager.h"
#include "game/services/GameService.h"
#include "game/services/IService.h"
#include "tests/support/GameReset.h"

namespace shell {

class RecordingService : public IService {
public:
    explicit RecordingService(std::vector<std::string>& calls) : calls_(calls) {}
    bool IsStarted() override { return started_; }
    void Initialize(bool force, bool cloud, bool gameService, BoolCallback) override {
        started_ = true;
        calls_.push_back("Initialize " + std::to_string(force) + std::to_string(cloud) + std::to_string(gameService));
    }
    bool GameCenterInitilized() override { return started_; }
    void UnlockAchievement(const std::string& id, float, BoolCallback) override { calls_.push_back("Unlock " + id); }
    bool CloudInitialized() override { return false; }
    void LoadSave(const std::string&, LoadCallback) override {}
    void SetSave(const std::string&, const std::string&, float, BoolCallback) override {}
    void ShowAchievements() override { calls_.push_back("ShowAchievements"); }

private:
    std::vector<std::string>& calls_;
    bool started_ = false;
};

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        testing_support::ResetGameState();
        GameService::ResetForTests(std::make_unique<RecordingService>(calls));
    }
    // Before the members go: the recording service writes into calls.
    ~ShellTest() override { testing_support::ResetGameState(); }
    // A value committed to the data folder: read back by a fresh store.
    static std::string Committed(const std::string& name) {
        SaveManager::ResetForTests();
        SaveManager& store = SaveManager::Instance();
        store.Init();
        return store.VariableExist(name) ? store.LoadVariable(name) : std::string("(none)");
    }

    std::vector<std::string> calls;
    engine::testing::Harness h;
};

}  // namespace shell
