/*
 * Walks the catalogue, or the listed level IDs, and holds only when no examined level fails Meets.
 * Validate records success in _isComplete, which the manager tests first, so an achievement that
 * held is not evaluated again while the flag stands.
 */
#include "game/achievements/LevelAchievement.h"

#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"

namespace AchievementSystem {

using Tarn::LevelManager::LevelConfigExtension;
using Tarn::LevelManager::LevelManager;
using Tarn::LevelManager::Levels::Level;
using CatalogueType = Tarn::LevelManager::Levels::LevelType;

void LevelAchievement::Prepare() {
    _isComplete = false;
    AchievementEvent = kEvent;
}

bool LevelAchievement::Meets(const Level& level) const { return level.IsComplete(); }

bool LevelAchievement::Validate() {
    const auto& config = LevelManager::Config();
    switch (_levelType) {
        case LevelType::All:
            // Entries of another type are skipped, so they can't block All.
            for (const auto& group : config.Groups())
                for (const auto& level : group->Levels())
                    if (level->Type() == CatalogueType::LEVEL && !Meets(*level)) return false;
            break;
        case LevelType::One:
        case LevelType::Many:
            // An ID the catalogue doesn't have counts as not met, while an empty list passes.
            for (const auto& id : _levels) {
                auto level = LevelConfigExtension::FindLevelByID(config, id);
                if (!level || !Meets(*level)) return false;
            }
            break;
        default: break;
    }
    _isComplete = true;
    return true;
}

std::shared_ptr<MobileAchievement> LevelAchievement::Clone() const { return std::make_shared<LevelAchievement>(*this); }

}  // namespace AchievementSystem
