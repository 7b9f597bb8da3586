/*
 * Switches scenes for catalogue levels and keeps the handle of the latest asynchronous load so
 * that overlapping requests can be refused. Each load records the current level and group first,
 * then asks the engine for the scene. The manager parameters are unused: all state is reached
 * through LevelManager's static accessors.
 */
#include "game/levelmanager/LevelManagerExtension.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"

namespace Tarn::LevelManager {

std::shared_ptr<engine::AsyncOperation> LevelManagerExtension::_loadLevelAsync;

namespace {
void RequireLevel(const LevelPtr& level) {
    if (!level) throw std::invalid_argument("A scene load was given no level");
}
}  // namespace

void LevelManagerExtension::LoadLevel(LevelManager&, const LevelPtr& level, engine::LoadSceneMode mode) {
    RequireLevel(level);
    LevelManager::SetCurrentLevel(level);
    // The group is looked up by level ID in the manager's own catalogue, so it is the catalogue's
    // object even when the level passed in is a copy.
    LevelManager::SetCurrentGroup(LevelConfigExtension::FindGroup(LevelManager::Config(), level));
    engine::SceneManager::LoadScene(level->SceneInfo().sceneName(), mode);
}

void LevelManagerExtension::LoadLevelAsync(LevelManager&, const LevelPtr& level, engine::LoadSceneMode mode) {
    // The guard comes first: while a load is pending every request is dropped.
    if (!CheckLevelLoading()) return;
    // Because the guard has already returned, a null level throws only when no load is pending.
    RequireLevel(level);
    const std::string& loading = LevelManager::Config().LoadingTemplate;
    // The template is created before the scene load is requested, so it can be on show while the
    // load runs. An empty name means no loading display.
    if (!loading.empty()) engine::Instantiate(engine::Resources::LoadTemplate(loading));
    LevelManager::SetCurrentLevel(level);
    LevelManager::SetCurrentGroup(LevelConfigExtension::FindGroup(LevelManager::Config(), level));
    const std::string& scene = level->SceneInfo().sceneName();
    auto op = engine::SceneManager::LoadSceneAsync(scene, mode);
    // The engine never finishes a load of an unknown scene (and logs it); keeping
    // that handle would refuse every later load of the run.
    _loadLevelAsync = engine::SceneManager::IsRegistered(scene) ? op : nullptr;
}

bool LevelManagerExtension::CheckLevelLoading() {
    // A finished handle is not cleared here; it simply stops blocking, and the next load replaces
    // it.
    if (!_loadLevelAsync || _loadLevelAsync->IsDone()) return true;
    engine::Log::Warning(kAlreadyLoading);
    return false;
}

LevelPtr LevelManagerExtension::FindCurrentSceneLevel(LevelManager&) {
    // The world is checked first so that the active scene is not requested when there is no world.
    engine::Scene* active = engine::World::CurrentOrNull() ? engine::SceneManager::GetActiveScene() : nullptr;
    const bool running = active != nullptr;
    const std::string name = running ? active->Name() : std::string();
    bool hasMany = false;
    // The lookup also runs without an active scene, using an empty name, but both messages below
    // are then held back. hasMany reports that the name was ambiguous.
    LevelPtr level = LevelManager::Config().FindFirstForScene(name, hasMany);
    if (level && hasMany && running)
        engine::Log::Info("Level Manager: This was first scene opened. Assuming that this was '" + level->Name() +
                          "' level, but there are many scenes with this name. ");
    if (!level && running)
        engine::Log::Error("Level Manager: Cannot find scene " + name +
                           " in the configuration. Is the level configuration broken or wrong configuration is "
                           "active?");
    return level;
}

// Drops only this reference to the operation; it does not cancel the load.
void LevelManagerExtension::ResetForTests() { _loadLevelAsync.reset(); }

}  // namespace Tarn::LevelManager
