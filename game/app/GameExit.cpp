/*
 * Quit installs the handler itself before asking the platform to end, so the commit runs even
 * without an earlier Install.
 */
#include "game/app/GameExit.h"

#include "engine/core/Platform.h"
#include "game/save/SaveManager.h"

namespace {
void LastWord() {
    SaveManager& store = SaveManager::Instance();
    if (store.IsReady()) store.Commit();
    engine::Platform::SetKeepScreenAwake(false);
}
}  // namespace

void GameExit::Install() { engine::Platform::SetQuitHandler(LastWord); }

void GameExit::Quit() {
    Install();
    engine::Platform::Quit();
}
