#pragma once
// Runs the game in a browser (the Emscripten build): the window backend on
// the page's canvas, a frame each time the browser asks for one (none while
// the game is still and no event came), and the data folder in the
// browser's IndexedDB, flushed after every write that landed.
//
// The page's side (engine/backend/web/WebPre.js) mounts the data folder and
// reads it back before main runs, takes the data folder's lock for this tab,
// and flushes on hide and close.
#include <functional>

#include "engine/backend/sdl/SdlApp.h"

namespace engine {

class World;

class WebApp {
public:
    // Where the page mounts the data folder.
    static constexpr const char* kDataDir = "/data";

    // Makes the world, boots it, and hands the loop to the browser. Returns
    // only when the backend cannot start (1); otherwise the browser runs the
    // game until the page closes.
    static int Run(const SdlRunOptions& options, const std::function<void(World&)>& boot);

    // Whether this tab holds the data folder (the page took its lock before
    // the game started): a second tab plays without saving.
    static bool HoldsDataFolder();
};

}  // namespace engine
