/*
 * Both ways out, the back key polled each frame and the timed routine, end in LoadLevelSelect,
 * whose leaving_ flag lets the first one through.
 */
#include "game/play/EndLevelManager.h"

#include "engine/core/SceneManager.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"

using namespace Tarn::LevelManager;

void EndLevelManager::OnStart() { StartRoutine(WaitAndReturn()); }

void EndLevelManager::OnUpdate() {
    if (back_.Released()) LoadLevelSelect();
}

engine::Routine EndLevelManager::WaitAndReturn() {
    co_await engine::WaitForSeconds{Tempo};
    LoadLevelSelect();
}

void EndLevelManager::LoadLevelSelect() {
    if (leaving_) return;
    // Set before the asynchronous load starts, so a second call returns above.
    leaving_ = true;
    LevelPtr level = LevelConfigExtension::FindLevelByID(LevelManager::Config(), LevelSelectID);
    LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), level, engine::LoadSceneMode::Single);
}
