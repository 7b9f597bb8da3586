// The stored level map of the level select (LevelSelect/Layout.json): read,
// or refused with std::runtime_error naming the source; what reads is held
// to the shipped catalogue as the screen does before it builds the map.
#include <stdexcept>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/select/LevelMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    static const auto catalogue = Tarn::LevelManager::LevelConfig::FindActive();
    LevelMap map;
    try {
        map = LevelMap::FromJson(fuzz::Text(data, size), "fuzz.json");
    } catch (const std::runtime_error& e) {
        fuzz::Check(std::string(e.what()).rfind("fuzz.json", 0) == 0, "a refusal names the map");
        return 0;
    }
    if (catalogue) (void)map.MismatchWith(*catalogue);
    for (auto& button : map.buttons) (void)map.LevelOf(button);
    return 0;
}
