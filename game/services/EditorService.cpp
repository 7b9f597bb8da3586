/*
 * Answers with fixed results inside the call itself, so a given callback has already run when the
 * method returns. Callbacks may be empty.
 */
#include "game/services/EditorService.h"

#include "engine/core/Log.h"

// Stays false even after Initialize has reported success.
bool EditorService::IsStarted() { return false; }

void EditorService::Initialize(bool, bool, bool, BoolCallback OnAuthenticate) {
    if (OnAuthenticate) OnAuthenticate(true);
}

bool EditorService::GameCenterInitilized() { return true; }

void EditorService::UnlockAchievement(const std::string& achievemnt, float, BoolCallback OnAchievemntComplete) {
    engine::Log::Info(kUnlockLog + achievemnt);
    if (OnAchievemntComplete) OnAchievemntComplete(false);
}

bool EditorService::CloudInitialized() { return true; }

void EditorService::LoadSave(const std::string&, LoadCallback OnLoadComplete) {
    // An empty text, not the std::nullopt that GooglePlayService passes on failure, so callers see
    // a load that succeeded.
    if (OnLoadComplete) OnLoadComplete(std::string{}, 0.0);
}

void EditorService::SetSave(const std::string&, const std::string&, float, BoolCallback OnSetComplete) {
    if (OnSetComplete) OnSetComplete(false);
}

void EditorService::ShowAchievements() { engine::Log::Info("The editor's game service has no achievements screen"); }
