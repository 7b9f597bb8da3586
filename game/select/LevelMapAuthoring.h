#pragma once
// The authoring step of the level map: the layout's Build run over the
// catalogue, then every button placed along its world's winding path as the
// layout description says. The result is the stored level map the screen
// loads (LevelMap); `quadrelle-levels layout --write` writes it.
//
// Description format (resources/LevelSelect/LayoutDescription.json):
//   { "buttonTemplate": template path, "renderer": number renderer class name,
//     "lookType": as in the level map, "levelType": int (bit t: level type t),
//     "width": map width, "rise": height a world grows by per level,
//     "margin": space below a world's first level (its banner sits there),
//     "topMargin": space above its last level (default: margin),
//     "edge": how far the path keeps from the map's sides,
//     "dotSpacing": distance of the road's dots,
//     "worldName": localisation key prefix (world N is prefix + N),
//     "paths": [ [ [x, y], ... ], ... ]   control points of a world's path,
//              x from -1 (left) to 1 (right), y from 0 (first level) to 1
//              (last level); world N uses path (N - 1) mod count,
//     "bonus": { "level": level name, "minimumStars": int, "height": int } (optional) }
//
// The worlds are the catalogue's groups from position 1 on that hold levels
// of the selected types; they must be positions 1 to N without a gap (world k
// of the timeline is group k + 1).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/levelmanager/Handles.h"
#include "game/select/LevelMap.h"

struct LevelMapDescription {
    static constexpr const char* kResourcePath = "LevelSelect/LayoutDescription";

    struct Bonus {
        std::string level;
        int minimumStars = 0;
        int height = 0;
    };

    std::string buttonTemplate;
    std::string renderer;
    Tarn::LevelManager::UI::Layout::LookLevelType lookType = Tarn::LevelManager::UI::Layout::LookLevelType::FIRST;
    int levelType = 2;
    int width = 720, rise = 150, margin = 180, topMargin = 180, edge = 110, dotSpacing = 34;
    std::string worldName = "selectWorld";
    std::vector<std::vector<engine::Vector2>> paths;
    std::optional<Bonus> bonus;

    // Errors name source and the field (std::runtime_error).
    static LevelMapDescription FromJson(const std::string& text, const std::string& source);
    static LevelMapDescription LoadShipped();
};

// Where a stored map differs from a freshly built one ("/buttons/3/position",
// ...), at most `limit` places; empty when they agree.
std::vector<std::string> LevelMapDifferences(const nlohmann::json& stored, const nlohmann::json& built,
                                             size_t limit = 5);

// Builds the map in the current world (which needs the button template
// registered). Errors (std::runtime_error) say what in the catalogue or the
// description is wrong.
LevelMap BuildLevelMap(const std::shared_ptr<Tarn::LevelManager::LevelConfig>& catalogue,
                       const LevelMapDescription& description);
