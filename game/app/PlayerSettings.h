#pragma once
// The player's settings beside the game's progress: the music and effects
// volumes, reduced motion and fullscreen, each kept in the preference store
// (never in the save store, so resetting the progress keeps them) and
// applied at once when set. The language is LanguageChoice's.
//
// Stored keys and values:
//   "settingsMusicVolume", "settingsEffectsVolume"  floats 0..1 (absent: 1)
//   "settingsReducedMotion"                         "True" or "False" (absent:
//                                                   the device's wish, else off)
// Fullscreen is the window's own: the backend keeps it with the window's
// place whenever it changes (by this setting or the window's own key), and
// the next window opens so; the setting only asks and shows the window.
#include <string>

namespace engine {
class World;
}

struct PlayerSettings {
    static constexpr const char* kMusicVolumeKey = "settingsMusicVolume";
    static constexpr const char* kEffectsVolumeKey = "settingsEffectsVolume";
    static constexpr const char* kReducedMotionKey = "settingsReducedMotion";

    // The stored volumes, held to 0..1.
    static float MusicVolume();
    static float EffectsVolume();
    // Heard at once; keep stores it too (a slider keeps it when let go).
    static void SetMusicVolume(float volume, bool keep = true);
    static void SetEffectsVolume(float volume, bool keep = true);

    static bool ReducedMotion();
    static void SetReducedMotion(bool on);

    // Whether the window fills the screen now (the backend's word).
    static bool Fullscreen();
    // Asks the window; it keeps the choice for the next start itself.
    static void SetFullscreen(bool on);
    // The platform has a window that can fill the screen.
    static bool OffersFullscreen();

    // What a run starts with: the volumes into the current world's audio
    // and reduced motion.
    static void Apply();
};
