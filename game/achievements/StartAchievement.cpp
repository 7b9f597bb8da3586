/*
 * Reuses the level walk of LevelAchievement and swaps in a star test through Meets.
 */
#include "game/achievements/StartAchievement.h"

#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelStars.h"

namespace AchievementSystem {

using Tarn::LevelManager::Levels::Level;

void StartAchievement::Prepare() {
    LevelAchievement::Prepare();
    // Has to follow the base Prepare, which sets the event to its own "LevelComplete".
    AchievementEvent = kEvent;
}

int StartAchievement::StoredStars(const Level& level) {
    return Tarn::LevelManager::LevelStars::Stored(level).value_or(0);
}

bool StartAchievement::Meets(const Level& level) const { return StoredStars(level) >= 3; }

std::shared_ptr<MobileAchievement> StartAchievement::Clone() const { return std::make_shared<StartAchievement>(*this); }

}  // namespace AchievementSystem
