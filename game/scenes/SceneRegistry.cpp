/*
 * Runs the listed registrations on the first call only; the flag is set before them, so a repeated
 * call returns at once.
 */
#include "game/scenes/SceneRegistry.h"

void RegisterGameContent() {
    static bool done = false;
    if (done) return;
    done = true;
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
}
