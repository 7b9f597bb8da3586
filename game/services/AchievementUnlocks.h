#pragma once
// The achievements the player unlocks while the game runs, as the game
// service records them: raised once per achievement, when it becomes
// unlocked (not when an achievement unlocked before is reported again).
// One per world; screens subscribe bound to a component of theirs.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/World.h"

struct AchievementUnlocks {
    engine::Event<const std::string&> Unlocked;

    static AchievementUnlocks& Get() { return engine::World::Current().Service<AchievementUnlocks>(); }
    // Tells the world's screens, when there is a world.
    static void Raise(const std::string& achievementId) {
        if (engine::World::CurrentOrNull()) Get().Unlocked.Invoke(achievementId);
    }
};
