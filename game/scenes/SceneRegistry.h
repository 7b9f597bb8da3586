#pragma once
// Registers every scene and template the game authors in code. Safe to call
// more than once.
void RegisterGameContent();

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
