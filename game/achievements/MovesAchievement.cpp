/*
 * Prepare clears a flag that Validate never sets, so IsComplete holds back no later report.
 */
#include "game/achievements/MovesAchievement.h"

namespace AchievementSystem {

void MovesAchievement::Prepare() {
    _isComplete = false;
    AchievementEvent = kEvent;
}

std::shared_ptr<MobileAchievement> MovesAchievement::Clone() const { return std::make_shared<MovesAchievement>(*this); }

}  // namespace AchievementSystem
