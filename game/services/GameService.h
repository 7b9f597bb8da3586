#pragma once
// The one way into the platform game service. Every operation is static and
// forwards to the adapter, which is made on first use and kept for the
// whole run.
//
// Which adapter: the setting "gameService" in resources/settings.json.
// "GooglePlay" (the default) is GooglePlayService over the client of the
// build (on the desktop the local client, LocalGameClient); "Editor" is
// EditorService, which answers at once without any service (authoring).
#include <memory>
#include <string>

#include "game/services/IService.h"

class GameService {
public:
    static GameService& Instance();
    IService& MobileGameService();

    static bool IsStarted();
    static bool IsCloudEnabled();
    static bool IsGameServiceEnabled();
    static void Initialize(bool force, bool cloudEnabled, bool gameServiceEnabled,
                           BoolCallback OnAuthenticate = nullptr);
    static void UnlockAchievement(const std::string& achievemnt, float progress,
                                  BoolCallback OnAchievemntComplete = nullptr);
    static void LoadSave(const std::string& SaveName, LoadCallback OnLoadComplete);
    static void SetSave(const std::string& SaveName, const std::string& SaveData, float PlayedTime,
                        BoolCallback OnSetComplete);
    static void ShowAchievements();

    // The setting that picks the adapter, and its values.
    static constexpr const char* kAdapterSetting = "gameService";
    static constexpr const char* kAdapterGooglePlay = "GooglePlay";
    static constexpr const char* kAdapterEditor = "Editor";

    // Tests: forget the facade and its adapter; with an adapter given, the
    // next use takes it instead of making one.
    static void ResetForTests(std::unique_ptr<IService> adapter = nullptr);

private:
    GameService() = default;
    static std::unique_ptr<IService> MakeAdapter();

    static std::unique_ptr<GameService> _instance;
    std::unique_ptr<IService> _gameSerice;
};
