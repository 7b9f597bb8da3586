#pragma once
// Listens to "LevelComplete": every playable level complete (All), or each
// of the listed levels complete (One, Many).
#include <cstdint>
#include <string>
#include <vector>

#include "game/achievements/AchievementInfo.h"
#include "game/achievements/MobileAchievement.h"

namespace Tarn::LevelManager::Levels {
class Level;
}

namespace AchievementSystem {

class LevelAchievement : public MobileAchievement {
public:
    enum class LevelType : std::int32_t { All = 0, One = 1, Many = 2 };

    static constexpr AchievementInfo Info{"Level Achievement"};
    static constexpr const char* kEvent = "LevelComplete";

    LevelType _levelType = LevelType::All;
    std::vector<std::string> _levels;
    bool _isComplete = false;

    void Prepare() override;
    bool IsComplete() const override { return _isComplete; }
    bool Validate() override;
    const char* KindName() const override { return Info.Name; }
    std::shared_ptr<MobileAchievement> Clone() const override;

protected:
    // Whether one catalogue level meets the kind's test.
    virtual bool Meets(const Tarn::LevelManager::Levels::Level& level) const;
};

}  // namespace AchievementSystem
