#pragma once
// The kind name of an achievement class, as authors see it ("Level
// Achievement", ...). The asset files name each achievement's kind by it.
namespace AchievementSystem {

struct AchievementInfo {
    const char* Name;
};

}  // namespace AchievementSystem
