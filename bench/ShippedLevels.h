#pragma once
// The levels of the shipped level document that have a board, read once.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/content/LevelDocument.h"

inline const std::vector<GameLevel>& ShippedLevels() {
    static const std::vector<GameLevel> levels = [] {
        std::ifstream in(std::string(QUADRELLE_RESOURCE_DIR) + "/Levels.xml");
        std::stringstream text;
        text << in.rdbuf();
        std::vector<GameLevel> out;
        for (auto& l : LevelDocument::Parse(text.str(), "Levels.xml").Levels.value_or(std::vector<GameLevel>{}))
            if (l.Grid) out.push_back(std::move(l));
        return out;
    }();
    return levels;
}
