#pragma once
// Listens to "MaxMoves" (a three-star win) and always holds, so it is sent
// again on every such win. _minMoves is authored but not consulted.
#include <cstdint>

#include "game/achievements/AchievementInfo.h"
#include "game/achievements/MobileAchievement.h"

namespace AchievementSystem {

class MovesAchievement : public MobileAchievement {
public:
    static constexpr AchievementInfo Info{"Moves Achievement"};
    static constexpr const char* kEvent = "MaxMoves";

    bool _isComplete = false;
    std::int32_t _minMoves = 0;

    void Prepare() override;
    bool IsComplete() const override { return _isComplete; }
    bool Validate() override { return true; }
    const char* KindName() const override { return Info.Name; }
    std::shared_ptr<MobileAchievement> Clone() const override;
};

}  // namespace AchievementSystem
