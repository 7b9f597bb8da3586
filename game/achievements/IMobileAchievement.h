#pragma once
#include <string>

namespace AchievementSystem {

// An achievement as the game service knows it.
class IMobileAchievement {
public:
    virtual ~IMobileAchievement() = default;
    // Ready for a run: the run-time completion flag cleared, the event name set.
    virtual void Prepare() = 0;
    // The game service's identifier.
    virtual std::string ID() const = 0;
    // The progress sent with the unlock.
    virtual float Progress() const = 0;
};

}  // namespace AchievementSystem
