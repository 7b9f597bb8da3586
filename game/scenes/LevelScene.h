#pragma once
// The level scene's name (registered by RegisterLevelScene) and its star colours.
#include "engine/core/Math.h"

struct LevelScene {
    static constexpr const char* kName = "Level";
    // The results window's stars: earned, and the slots of those not earned.
    static constexpr engine::Color kStarGold = engine::Color::Hex(0xF4C430);
    static constexpr engine::Color kStarEmpty = engine::Color::Hex(0x708090);
};
