#pragma once
// Hands the game's events to the achievements of the active configuration
// and reports the ones whose condition holds to the game service.
//
//   AchievementManager::DipatchEvent(AchievementManager::kLevelComplete);
//
// Made on first use from a copy of the first active asset under
// resources/AchievementConfig/; kept for the run. Completion flags live in
// memory only, so each run reports an achievement that still holds once more.
#include <memory>
#include <string>

namespace AchievementSystem {

class AchievementConfig;
class IMobileAchievement;

class AchievementManager {
public:
    // The events the level play controller raises.
    static constexpr const char* kLevelComplete = "LevelComplete";
    static constexpr const char* kStarComplete = "StarComplete";
    static constexpr const char* kMaxMoves = "MaxMoves";

    static constexpr const char* kNoConfiguration = "No Achievemento Configuration Asset found.";

    ~AchievementManager();
    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;

    static AchievementManager& Instance();
    // Reports every achievement that listens to eventName (exact, case
    // sensitive), is not complete yet and whose condition holds, in list order.
    static void DipatchEvent(const std::string& eventName);

    // The manager's own copy of the active configuration, or null.
    const AchievementConfig* Config() const { return _config.get(); }

    // The player started the progress over: the completion flags go, so
    // achievements earned again are reported again in this run.
    static void StartOver() { _instance.reset(); }

    // Tests: forget the manager. With a configuration given, a new manager
    // is made at once from a copy of it, as if it were the active asset.
    static void ResetForTests(const AchievementConfig* config = nullptr);

private:
    AchievementManager() = default;
    static void UnlockAchievement(const IMobileAchievement& achievement);

    static std::unique_ptr<AchievementManager> _instance;
    std::shared_ptr<AchievementConfig> _config;
};

}  // namespace AchievementSystem
