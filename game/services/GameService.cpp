/*
 * Routes the static game-service calls to a single adapter. Each call goes through Instance and
 * MobileGameService, which create the facade and then the adapter when first needed, so no
 * separate setup call is required. The setting is read only while an adapter is being made;
 * changing it later has no effect until ResetForTests drops the current one.
 */
#include "game/services/GameService.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/services/EditorService.h"
#include "game/services/GooglePlayService.h"
#include "game/services/LocalGameClient.h"

std::unique_ptr<GameService> GameService::_instance;

GameService& GameService::Instance() {
    if (!_instance) _instance.reset(new GameService());
    return *_instance;
}

std::unique_ptr<IService> GameService::MakeAdapter() {
    // A missing setting falls back to the Google Play adapter without a warning.
    const std::string choice = engine::Settings::GetString(kAdapterSetting, kAdapterGooglePlay);
    if (choice == kAdapterEditor) return std::make_unique<EditorService>();
    // An unknown name, a misspelt one for instance, is logged and then handled like the default,
    // so the caller still gets an adapter.
    if (choice != kAdapterGooglePlay)
        engine::Log::Warning(std::string("The setting ") + kAdapterSetting + " names no game service (\"" + choice +
                             "\"); using " + kAdapterGooglePlay);
    return std::make_unique<GooglePlayService>(std::make_shared<LocalGameClient>());
}

IService& GameService::MobileGameService() {
    // An adapter placed here by ResetForTests is kept, and the setting is then not read.
    if (!_gameSerice) _gameSerice = MakeAdapter();
    return *_gameSerice;
}

bool GameService::IsStarted() { return Instance().MobileGameService().IsStarted(); }
bool GameService::IsCloudEnabled() { return Instance().MobileGameService().CloudInitialized(); }
bool GameService::IsGameServiceEnabled() { return Instance().MobileGameService().GameCenterInitilized(); }

void GameService::Initialize(bool force, bool cloudEnabled, bool gameServiceEnabled, BoolCallback OnAuthenticate) {
    Instance().MobileGameService().Initialize(force, cloudEnabled, gameServiceEnabled, std::move(OnAuthenticate));
}

void GameService::UnlockAchievement(const std::string& achievemnt, float progress, BoolCallback OnAchievemntComplete) {
    Instance().MobileGameService().UnlockAchievement(achievemnt, progress, std::move(OnAchievemntComplete));
}

void GameService::LoadSave(const std::string& SaveName, LoadCallback OnLoadComplete) {
    Instance().MobileGameService().LoadSave(SaveName, std::move(OnLoadComplete));
}

void GameService::SetSave(const std::string& SaveName, const std::string& SaveData, float PlayedTime,
                          BoolCallback OnSetComplete) {
    Instance().MobileGameService().SetSave(SaveName, SaveData, PlayedTime, std::move(OnSetComplete));
}

void GameService::ShowAchievements() { Instance().MobileGameService().ShowAchievements(); }

void GameService::ResetForTests(std::unique_ptr<IService> adapter) {
    // Destroys the adapter with the facade, so references from Instance or MobileGameService must
    // not be used after this.
    _instance.reset();
    // Without an adapter nothing is created here; the next call builds one from the setting.
    if (adapter) Instance()._gameSerice = std::move(adapter);
}
