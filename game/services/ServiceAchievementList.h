#pragma once
// The game service's own list of achievements, as the service's console
// would hold it: identifier, whether it is incremental, and its name and
// description in each language. A data file, resources/GameService/Achievements.json:
//
//   { "Achievements": [ { "Id": text, "Incremental": bool,
//                         "Name": { "en-US": text, "pt-BR": text },
//                         "Description": { "en-US": text, "pt-BR": text } } ] }
//
// Identifiers are unique and not empty. Progress is on a scale of 0 to 100;
// an achievement is unlocked at 100.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct ServiceAchievement {
    std::string Id;
    bool Incremental = false;
    std::map<std::string, std::string> Name;         // by language code
    std::map<std::string, std::string> Description;  // by language code

    // The text in language, else in English, else any; empty when there is none.
    static const std::string& InLanguage(const std::map<std::string, std::string>& texts, const std::string& language);
};

class ServiceAchievementList {
public:
    static constexpr const char* kPath = "GameService/Achievements";
    static constexpr float kUnlockedProgress = 100.f;

    // The shipped list; an empty one (logged) when the file is missing or broken.
    static std::shared_ptr<const ServiceAchievementList> Shipped();

    const std::vector<ServiceAchievement>& Achievements() const { return achievements_; }
    const ServiceAchievement* Find(const std::string& id) const;

    // Resource hooks.
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<ServiceAchievementList> LoadFromFile(const std::filesystem::path& file,
                                                                const std::string& resourcePath);
    // Errors name the source and the line and column or the field (std::runtime_error).
    static std::shared_ptr<ServiceAchievementList> FromJson(const std::string& text, const std::string& source);

private:
    std::vector<ServiceAchievement> achievements_;
};
