#pragma once
// A configuration asset: the achievements of the game and whether this
// asset is the active one. Assets are JSON files under
// resources/AchievementConfig/, loaded in file-name order; the achievement
// manager uses the first active one.
//
// Asset format:
//   { "IsActive": bool,
//     "Achievements": [
//       { "Kind": "Level Achievement", "Name": text, "Id": text, "Progress": number,
//         "LevelType": "All" | "One" | "Many" (or 0..2), "Levels": [ catalogue level ID, ... ] },
//       { "Kind": "Start Achievement", ... the same ..., "LevelStars": whole number },
//       { "Kind": "Moves Achievement", "Name", "Id", "Progress", "MinMoves": whole number } ] }
// "Kind" is required; every other field is optional (defaults as for a new
// achievement). Unknown fields and fields of another kind are errors.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/achievements/MobileAchievement.h"

namespace AchievementSystem {

class AchievementConfig {
public:
    static constexpr const char* kFolder = "AchievementConfig";

    AchievementConfig() = default;
    AchievementConfig(const AchievementConfig&) = delete;
    AchievementConfig& operator=(const AchievementConfig&) = delete;

    bool IsActive() const { return _isActive; }
    // Making this asset active clears the flag of every other loaded asset.
    void SetIsActive(bool value);
    const std::vector<std::shared_ptr<MobileAchievement>>& Achievements() const { return _achievements; }
    void AddAchievement(std::shared_ptr<MobileAchievement> newAchievement);

    // Prepares every achievement, in list order.
    void Prepare();
    // A separate configuration holding copies of the achievements, prepared.
    std::shared_ptr<AchievementConfig> Copy() const;

    // Resource hooks.
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<AchievementConfig> LoadFromFile(const std::filesystem::path& file,
                                                           const std::string& resourcePath);
    // Reads an asset from its JSON text, prepared; errors name the source and
    // the line and column or the field (std::runtime_error).
    static std::shared_ptr<AchievementConfig> FromJson(const std::string& text, const std::string& source);
    // Every asset under the folder, in file-name order.
    static std::vector<std::shared_ptr<AchievementConfig>> LoadAll();

private:
    bool _isActive = false;
    std::vector<std::shared_ptr<MobileAchievement>> _achievements;
};

}  // namespace AchievementSystem
