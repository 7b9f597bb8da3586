/*
 * Both operations make the same direct single-mode load by scene name, so a reset is simply a
 * load.
 */
#include "game/app/ChangeScene.h"

#include "engine/core/SceneManager.h"

void ChangeScene::ChangeToScene(const std::string& sceneToChangeTo) {
    engine::SceneManager::LoadScene(sceneToChangeTo, engine::LoadSceneMode::Single);
}

void ChangeScene::ResetLevel(const std::string& levelToLoad) {
    engine::SceneManager::LoadScene(levelToLoad, engine::LoadSceneMode::Single);
}
