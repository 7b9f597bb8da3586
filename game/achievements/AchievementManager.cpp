#include "game/achievements/AchievementManager.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "game/achievements/AchievementConfig.h"
#include "game/services/GameService.h"

namespace AchievementSystem {

std::unique_ptr<AchievementManager> AchievementManager::_instance;

AchievementManager::~AchievementManager() = default;

AchievementManager& AchievementManager::Instance() {
    if (!_instance) {
        std::unique_ptr<AchievementManager> made(new AchievementManager());
        for (const auto& asset : AchievementConfig::LoadAll()) {
            if (asset->IsActive()) {
                made->_config = asset->Copy();
                break;
            }
        }
        _instance = std::move(made);
    }
    return *_instance;
}

void AchievementManager::DipatchEvent(const std::string& eventName) {
    auto& config = Instance()._config;
    if (!config) {
        engine::Log::Error(kNoConfiguration);
        return;
    }
    // Keep the copy alive even if a report resets the manager.
    auto keep = config;
    for (const auto& achievement : keep->Achievements()) {
        if (achievement->Event() != eventName) continue;
        // A failing achievement is logged and the others still run: the caller is in the
        // middle of a win whose progress must still be saved.
        engine::Guard("AchievementManager", "achievement " + achievement->ID(), [&] {
            if (!achievement->IsComplete() && achievement->Validate()) UnlockAchievement(*achievement);
        });
    }
}

void AchievementManager::UnlockAchievement(const IMobileAchievement& achievement) {
    GameService::UnlockAchievement(achievement.ID(), achievement.Progress(), nullptr);
}

void AchievementManager::ResetForTests(const AchievementConfig* config) {
    _instance.reset();
    if (!config) return;
    _instance.reset(new AchievementManager());
    _instance->_config = config->Copy();
}

}  // namespace AchievementSystem
