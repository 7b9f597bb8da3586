/*
 * Finds a catalogue level by its Args and opens it with the stored progress in place. Find is the
 * shared search: Check reports its outcome as text, while Open throws on failure. The save store
 * has to be initialised before the progress is loaded, and both come before the level's scene.
 */
#include "game/play/LevelLauncher.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/save/SaveManager.h"

using namespace Tarn::LevelManager;

LevelPtr LevelLauncher::Find(const std::string& args) {
    // A level of a world, else an extra one (the bonus).
    for (auto type : {Levels::LevelType::LEVEL, Levels::LevelType::EXTRA})
        for (const LevelPtr& level : LevelConfigExtension::GetLevelsType(LevelManager::Config(), type))
            if (level->Args() == args) return level;
    return nullptr;
}

// Turns a thrown error, such as a missing catalogue, into its message, so callers need only test
// for an empty string.
std::string LevelLauncher::Check(const std::string& args) {
    try {
        if (!Find(args)) return "the catalogue has no level " + args;
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

void LevelLauncher::ReadSavedProgress(const std::string& screen) {
    SaveManager& save = SaveManager::Instance();
    // A ready store ends the call here, so the progress is not loaded a second time over the
    // current one.
    if (save.IsReady()) return;
    save.Init();
    if (!save.IsReady()) {
        engine::Log::Warning(screen + ": the saved data cannot be read now; the screen shows the catalogue as shipped");
        return;
    }
    LevelManager::LevelProgress().Load();
}

void LevelLauncher::Open(const std::string& args) {
    SaveManager::Instance().Init();
    LevelManager::LevelProgress().Load();
    LevelPtr level = Find(args);
    // Thrown before any scene is loaded, so the current scene stays.
    if (!level) throw std::invalid_argument("the catalogue has no level " + args);
    LevelManagerExtension::LoadLevel(LevelManager::Instance(), level, engine::LoadSceneMode::Single);
}
