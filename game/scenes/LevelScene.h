#pragma once
// The level scene's name (registered by RegisterLevelScene).
struct LevelScene {
    static constexpr const char* kName = "Level";
};
