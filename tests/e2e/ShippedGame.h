#pragma once
// A fresh run of the shipped game on the headless harness: the game's
// process-wide state starts over, and every scene and template of the game
// is registered.
#include "engine/testing/Harness.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/save/SaveManager.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/support/GameReset.h"

struct ShippedGame {
    ShippedGame() {
        testing_support::ResetGameState();
        RegisterGameContent();
    }
    ~ShippedGame() { testing_support::ResetGameState(); }
    engine::testing::Harness h;
};
