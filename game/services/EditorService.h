/*
 * Declares an IService that holds no state, so no answer depends on an earlier call.
 */
#pragma once
// An adapter without any platform service, for authoring: it answers every
// request at once.
#include "game/services/IService.h"

class EditorService : public IService {
public:
    // The achievement's id is appended directly, hence the trailing space.
    static constexpr const char* kUnlockLog = "Achievemento Unlock: ";

    bool IsStarted() override;
    void Initialize(bool force, bool cloudEnabled, bool gameServiceEnabled, BoolCallback OnAuthenticate) override;
    bool GameCenterInitilized() override;
    // Only logs the id; the progress is ignored and the callback receives false.
    void UnlockAchievement(const std::string& achievemnt, float progress, BoolCallback OnAchievemntComplete) override;
    bool CloudInitialized() override;
    void LoadSave(const std::string& SaveName, LoadCallback OnLoadComplete) override;
    // Stores nothing and reports false, so a following LoadSave still yields an empty text.
    void SetSave(const std::string& SaveName, const std::string& SaveData, float PlayedTime,
                 BoolCallback OnSetComplete) override;
    void ShowAchievements() override;
};
