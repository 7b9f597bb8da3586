// An achievement configuration asset (JSON): read, or refused with
// std::runtime_error naming the source; what reads is copied and its
// conditions are checked against the shipped catalogue, as the game does.
#include <stdexcept>

#include "fuzz/support/FuzzSupport.h"
#include "game/achievements/AchievementConfig.h"
#include "game/levelmanager/LevelManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    (void)Tarn::LevelManager::LevelManager::Config();  // the shipped catalogue
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<AchievementSystem::AchievementConfig> config;
    try {
        config = AchievementSystem::AchievementConfig::FromJson(fuzz::Text(data, size), "fuzz.json");
    } catch (const std::runtime_error& e) {
        fuzz::Check(std::string(e.what()).rfind("fuzz.json", 0) == 0, "a refusal names the asset");
        return 0;
    }
    auto copy = config->Copy();
    fuzz::Check(copy->Achievements().size() == config->Achievements().size(), "a copy has every achievement");
    for (auto& a : copy->Achievements()) {
        fuzz::Check(!a->Event().empty(), "a prepared achievement listens to an event");
        (void)a->Validate();
    }
    return 0;
}
