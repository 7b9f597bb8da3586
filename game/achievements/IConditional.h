#pragma once
#include <string>

namespace AchievementSystem {

// The condition of an achievement: the event it listens to and whether it holds.
class IConditional {
public:
    virtual ~IConditional() = default;
    virtual std::string Event() const = 0;
    virtual bool IsComplete() const = 0;
    // Whether the condition holds now; a kind may record its completion.
    virtual bool Validate() = 0;
};

}  // namespace AchievementSystem
