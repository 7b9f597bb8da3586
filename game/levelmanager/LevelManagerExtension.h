#pragma once
// Scene changes to catalogue entries. Both loads make the entry the level
// manager's current level (and its group the current group) before the new
// scene starts, so the new scene's scripts read them when they start. At most
// one asynchronous load runs at a time: a second request while one is
// pending is logged and dropped.
#include <memory>

#include "engine/core/SceneManager.h"
#include "game/levelmanager/Handles.h"

namespace Tarn::LevelManager {

class LevelManager;

struct LevelManagerExtension {
    // Synchronous change; not guarded against a pending asynchronous load.
    static void LoadLevel(LevelManager& manager, const LevelPtr& level,
                          engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    // Asynchronous change; shows the catalogue's loading template first.
    static void LoadLevelAsync(LevelManager& manager, const LevelPtr& level,
                               engine::LoadSceneMode mode = engine::LoadSceneMode::Single);

    // Forgets the pending load (tests: a load of a world that is gone never finishes).
    static void ResetForTests();

    static constexpr const char* kAlreadyLoading =
        "You're already loading a level. Please make sure that your loading method is not executed more than "
        "once (for example, in OnUpdate without a guard)";

private:
    friend struct LevelManagerExtensionProbe;

    static bool CheckLevelLoading();
    // The entry of the open scene, for a game started directly in a level's
    // scene. Changes nothing.
    static LevelPtr FindCurrentSceneLevel(LevelManager& manager);

    static std::shared_ptr<engine::AsyncOperation> _loadLevelAsync;
};

}  // namespace Tarn::LevelManager
