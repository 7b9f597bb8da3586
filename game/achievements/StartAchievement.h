#pragma once
// Listens to "StarComplete": three stars on every playable level (All), or on
// each of the listed levels (One, Many). _levelStars is authored but the
// condition is always three stars.
#include <cstdint>

#include "game/achievements/LevelAchievement.h"

namespace AchievementSystem {

class StartAchievement : public LevelAchievement {
public:
    static constexpr AchievementInfo Info{"Start Achievement"};
    static constexpr const char* kEvent = "StarComplete";

    std::int32_t _levelStars = 0;

    void Prepare() override;
    const char* KindName() const override { return Info.Name; }
    std::shared_ptr<MobileAchievement> Clone() const override;

    // The best star count stored on a level (LevelStars), 0 when absent.
    static int StoredStars(const Tarn::LevelManager::Levels::Level& level);

protected:
    bool Meets(const Tarn::LevelManager::Levels::Level& level) const override;
};

}  // namespace AchievementSystem
