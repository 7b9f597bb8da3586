/*
 * Runs the list in RegisterAll at the first RegisterGameContent and skips it on later calls.
 * RestoreGameContent runs the same list again, but does nothing before that first call.
 */
#include "game/scenes/SceneRegistry.h"

namespace {
bool& Registered() {
    static bool done = false;
    return done;
}

void RegisterAll() {
    RegisterSandboxScene();
    RegisterPreviewScene();
    RegisterLevelScene();
    RegisterLevelTutorials();
    RegisterBoardTemplates();
    RegisterAchievementsScene();
    RegisterLevelSelectScene();
    RegisterSplashScene();
    RegisterMenuScene();
    RegisterEditorScene();
    RegisterEndScene();
    RegisterDailyScene();
    RegisterSettingsScene();
}
}  // namespace

void RegisterGameContent() {
    if (Registered()) return;
    // Set before the list runs, so a nested call returns at once.
    Registered() = true;
    RegisterAll();
}

void RestoreGameContent() {
    if (Registered()) RegisterAll();
}
