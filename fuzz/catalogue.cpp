// A catalogue asset: read, or refused with std::runtime_error naming the
// source; what reads is copied and queried as the level manager does.
#include <stdexcept>

#include "fuzz/support/FuzzSupport.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"

// Runs one input through reading, copying and lookups. Only std::runtime_error counts as a
// refusal; another exception type would escape to the fuzzer as a failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    namespace LM = Tarn::LevelManager;
    std::shared_ptr<LM::LevelConfig> config;
    try {
        config = LM::LevelConfig::FromJson(fuzz::Text(data, size), "fuzz.json");
    } catch (const std::runtime_error& e) {
        // rfind from position 0 can match only at the start, so the message must begin with the
        // source name.
        fuzz::Check(std::string(e.what()).rfind("fuzz.json", 0) == 0, "a refusal names the asset");
        return 0;
    }
    auto copy = config->DeepCopy();
    fuzz::Check(copy->Groups().size() == config->Groups().size(), "a copy has every group");
    // The levels come from the copy and are looked up in that same copy. Results are discarded, as
    // the calls only have to complete.
    for (auto& group : copy->Groups()) {
        for (auto& level : group->Levels()) {
            (void)LM::LevelConfigExtension::FindLevelByID(*copy, level->ID());
            (void)LM::LevelConfigExtension::FindNextLevel(*copy, level);
            (void)LM::LevelConfigExtension::FindGroup(*copy, level);
        }
    }
    return 0;
}
