#include "game/scenes/SceneRegistry.h"

void RegisterGameContent() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPlaceholderScene();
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
