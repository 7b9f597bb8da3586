#pragma once
// Registers every scene and template the game authors in code. Safe to call
// more than once.
void RegisterGameContent();
// Once the game's content is registered: registers every builder again, so
// a stand-in put under a game scene's name (a test's) is gone.
void RestoreGameContent();

// One registration function per authored area.
void RegisterBoardTemplates();
void RegisterPreviewScene();
void RegisterLevelScene();
void RegisterLevelTutorials();
void RegisterSandboxScene();
void RegisterAchievementsScene();
void RegisterLevelSelectScene();
void RegisterLevelSelectTemplates();
void RegisterSplashScene();
void RegisterMenuScene();
void RegisterEditorScene();
void RegisterEndScene();
void RegisterDailyScene();
void RegisterSettingsScene();
