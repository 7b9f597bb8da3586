#pragma once
// Starts a run directly in a catalogue level (quadrelle --level W-L): the
// saved progress is read back first, as the main menu does, so that playing
// the level adds to the stored progress instead of replacing it.
#include <string>

#include "game/levelmanager/Handles.h"

struct LevelLauncher {
    // The catalogue level of type LEVEL (else EXTRA) whose Args are args, or null.
    // Throws LevelManagerException without an active catalogue.
    static Tarn::LevelManager::LevelPtr Find(const std::string& args);
    // What keeps args from being opened (empty when it can be).
    static std::string Check(const std::string& args);
    // Reads the save store and the progress, makes the level current and
    // loads its scene at once.
    static void Open(const std::string& args);
    // For a screen started directly (not after the menu): reads the save store
    // and the progress once, unless the store is ready already. A store that
    // cannot be read now is logged with the screen's name; the screen shows
    // the catalogue as shipped.
    static void ReadSavedProgress(const std::string& screen);
};
