#pragma once
// The offscreen SDL world of the engine's backend tests, with the game's
// scenes and templates registered.
#include "game/scenes/SceneRegistry.h"
#include "tests/engine/backend/sdl/SdlWorld.h"

namespace sdltest {

class GameSdlWorld : public SdlWorld {
public:
    explicit GameSdlWorld(bool sound = false) : SdlWorld(sound) { RegisterGameContent(); }
    explicit GameSdlWorld(const engine::SdlBackendOptions& options) : SdlWorld(options) { RegisterGameContent(); }
};

}  // namespace sdltest
