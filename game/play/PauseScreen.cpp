/*
 * Handles the choices of the pause screen: it switches the animator's paused state, and loads the
 * menu or restarts the level through the level manager. OnCreate must have found the animator
 * before the first pause.
 */
#include "game/play/PauseScreen.h"
#include "game/levelmanager/CatalogueEntries.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/app/GameManager.h"
#include "game/daily/DailySession.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"

using namespace Tarn::LevelManager;

void PauseScreen::OnCreate() { _animator = GetComponent<engine::Animator>(); }

void PauseScreen::OnPausedSelected() {
    // The flag is flipped, not set, so the same control pauses and resumes; the animator follows
    // this flag.
    _isPaused = !_isPaused;
    _animator->SetBool(kPausedParameter, _isPaused);
}

void PauseScreen::OnMenuSelected() {
    LevelPtr menu = LevelConfigExtension::FindLevelByName(LevelManager::Config(), CatalogueEntries::kMenuName);
    LevelManagerExtension::LoadLevel(LevelManager::Instance(), menu, engine::LoadSceneMode::Single);
}

void PauseScreen::OnRealoadSelected() {
    // A daily is no catalogue level: it is armed and played again as it is.
    if (DailySession::Replay()) return;
    // Loads the current catalogue level again in Single mode, which replaces the loaded scenes.
    LevelManagerExtension::LoadLevel(LevelManager::Instance(), LevelManager::CurrentLevel(),
                                     engine::LoadSceneMode::Single);
}

void PauseScreen::OnSoundSelected() {
    GameManager* gm = GameManager::Instance();
    if (!gm) throw engine::MissingReference("no GameManager in the loaded scenes");
    GameManager::ChangeAudioEnabled(gm->isActiveAndEnabled());
}
