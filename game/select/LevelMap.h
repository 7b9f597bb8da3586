#pragma once
// The stored level map of the level-select screen: what the authoring step
// built from the catalogue and the layout description, kept in
// resources/LevelSelect/Layout.json and read when the screen is made.
//
// Format (positions are the map content's local pixels: x from the centre,
// y up from the map's bottom edge):
//   { "version": 1,
//     "config": a catalogue asset holding the groups and levels that have
//               buttons, as they were when the map was built,
//     "groups": int (bit j: catalogue group j), "levelType": int (bit t: type t),
//     "lookType": "FIRST" | "lAST_COMPLETE" | "LAST_UNLOCK" | "LAST_PLAYED" | "LAST",
//     "renderer": class name of the number renderer, "buttonTemplate": template path,
//     "width": int, "height": int, "buttonSize": int,
//     "worlds": [ { "group": int, "name": localisation key, "bottom": int, "height": int } ],
//     "path": [ [x, y], ... ]              the dots of the road between the buttons
//     "buttons": [ { "name": text, "level": level ID, "group": int, "position": [x, y] } ],
//     "bonus": { "level": level name, "minimumStars": int, "position": [x, y],
//                "bottom": int, "height": int }            (optional) }
// Every key is required except "bonus"; unknown keys are errors.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/levelmanager/Handles.h"
#include "game/levelmanager/ui/LookLevelType.h"

struct LevelMap {
    static constexpr int kVersion = 1;
    static constexpr const char* kResourcePath = "LevelSelect/Layout";

    struct World {
        int group = 0;
        std::string name;
        int bottom = 0, height = 0;
    };
    struct Button {
        std::string name;
        std::string level;
        int group = 0;
        engine::Vector2 position;
    };
    struct Bonus {
        std::string level;
        int minimumStars = 0;
        engine::Vector2 position;
        int bottom = 0, height = 0;
    };

    std::shared_ptr<Tarn::LevelManager::LevelConfig> config;
    std::int32_t groups = 0;
    std::int32_t levelType = 0;
    Tarn::LevelManager::UI::Layout::LookLevelType lookType = Tarn::LevelManager::UI::Layout::LookLevelType::FIRST;
    std::string renderer;
    std::string buttonTemplate;
    int width = 720, height = 0, buttonSize = 0;
    std::vector<World> worlds;
    std::vector<engine::Vector2> path;
    std::vector<Button> buttons;
    std::optional<Bonus> bonus;

    // The world whose region holds a group, or null.
    const World* WorldOfGroup(int group) const;
    // The stored level a button shows (from config), or null.
    Tarn::LevelManager::LevelPtr LevelOf(const Button& button) const;

    nlohmann::ordered_json ToJson() const;
    // Errors name source and the field (std::runtime_error).
    static LevelMap FromJson(const std::string& text, const std::string& source);
    // The shipped map; errors as FromJson, or "missing" when there is none.
    static LevelMap LoadStored();

    // Why the map cannot be shown over this catalogue (no world, or a world
    // the catalogue lacks or holds no level in), or empty text when it can.
    std::string MismatchWith(const Tarn::LevelManager::LevelConfig& catalogue) const;
};
