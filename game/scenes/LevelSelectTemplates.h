#pragma once
// The templates of the level-select screen: the level button of the map and
// the popup that celebrates a newly opened world.
namespace LevelSelectTemplates {

inline constexpr const char* kLevelButton = "LevelSelect/LevelButton";
inline constexpr const char* kUnlockPopup = "LevelSelect/UnlockPopup";
// The level button's disc, in pixels.
inline constexpr float kButtonSize = 118.f;

// Sounds of the screen.
inline constexpr const char* kClickSound = "Audio/Sfx/sfx_0";
inline constexpr const char* kLockedSound = "Audio/Select/Locked";
inline constexpr const char* kFanfareSound = "Audio/Select/WorldOpen";
inline constexpr const char* kMusic = "Cenario/Musicas/Musica1";

}  // namespace LevelSelectTemplates
