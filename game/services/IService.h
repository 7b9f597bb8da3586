#pragma once
// What the game asks of a platform game service: sign-in, achievement
// progress and cloud saved games. GameService forwards to one of these.
//
// Completions run on the main thread, usually in a later frame. A callback
// may be empty where the operation allows it (Initialize, UnlockAchievement).
#include <functional>
#include <optional>
#include <string>

using BoolCallback = std::function<void(bool)>;
// The saved text (none on failure) and the played time in milliseconds.
using LoadCallback = std::function<void(std::optional<std::string>, double)>;

class IService {
public:
    virtual ~IService() = default;

    // A player is signed in.
    virtual bool IsStarted() = 0;
    // Starts the service and signs the player in.
    virtual void Initialize(bool force, bool cloudEnabled, bool gameServiceEnabled, BoolCallback OnAuthenticate) = 0;
    // Achievements can be reported.
    virtual bool GameCenterInitilized() = 0;
    virtual void UnlockAchievement(const std::string& achievemnt, float progress,
                                   BoolCallback OnAchievemntComplete) = 0;
    // Cloud saving is on.
    virtual bool CloudInitialized() = 0;
    virtual void LoadSave(const std::string& SaveName, LoadCallback OnLoadComplete) = 0;
    virtual void SetSave(const std::string& SaveName, const std::string& SaveData, float PlayedTime,
                         BoolCallback OnSetComplete) = 0;

    // Opens the service's own list of achievements (the menu's button).
    virtual void ShowAchievements() = 0;
};
