#include "game/achievements/StartAchievement.h"

#include <charconv>

#include "engine/core/Log.h"
#include "game/levelmanager/Level.h"

namespace AchievementSystem {

using Tarn::LevelManager::Levels::Level;

void StartAchievement::Prepare() {
    LevelAchievement::Prepare();
    AchievementEvent = kEvent;
}

int StartAchievement::StoredStars(const Level& level) {
    auto stars = level.GetVariable("Stars");
    if (!stars) return 0;
    int value = 0;
    const char* first = stars->data();
    const char* last = first + stars->size();
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) {
        engine::Log::Warning("The level " + level.ID() + " holds Stars = \"" + *stars +
                             "\", which is not a whole number; it counts as no stars");
        return 0;
    }
    return value;
}

bool StartAchievement::Meets(const Level& level) const { return StoredStars(level) >= 3; }

std::shared_ptr<MobileAchievement> StartAchievement::Clone() const {
    return std::make_shared<StartAchievement>(*this);
}

}  // namespace AchievementSystem
