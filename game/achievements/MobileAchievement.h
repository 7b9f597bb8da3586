#pragma once
// The base of every achievement kind: the game service's identifier, the
// progress sent with the unlock, a display name for authors, and the event
// the kind listens to (set by Prepare, never authored).
#include <memory>
#include <string>

#include "game/achievements/IConditional.h"
#include "game/achievements/IMobileAchievement.h"

namespace AchievementSystem {

class MobileAchievement : public IMobileAchievement, public IConditional {
public:
    static constexpr const char* kNewName = "New Achievement";

    std::string AchievementEvent;
    std::string Id;
    float _progress = 0;
    std::string Name = kNewName;

    std::string ID() const override { return Id; }
    float Progress() const override { return _progress; }
    std::string Event() const override { return AchievementEvent; }

    // The kind name ("Level Achievement", ...).
    virtual const char* KindName() const = 0;
    // A separate achievement with the same fields.
    virtual std::shared_ptr<MobileAchievement> Clone() const = 0;
};

}  // namespace AchievementSystem
