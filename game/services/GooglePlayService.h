#pragma once
// The adapter over the platform's game-service client: signs the player in
// (offering to try again after a failure), reports achievement progress and
// reads and writes saved games as UTF-8 text with a played time.
//
// Sign-in: not signed in -> signing in -> signed in, or -> the failure
// dialog, whose second button signs in again and whose first gives up
// (the waiting callbacks then receive false). One sign-in runs at a time;
// an Initialize during one records its arguments and waits for its result.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/IGameServiceClient.h"
#include "game/services/IService.h"

class GooglePlayService : public IService {
public:
    // Localisation keys of the texts the adapter shows.
    static constexpr const char* kLoginErrorTitle = "errorLoginTitle";
    static constexpr const char* kLoginErrorMessage = "erroLogin";
    static constexpr const char* kLoginErrorGiveUp = "errorLoginOk";
    static constexpr const char* kLoginErrorRetry = "errorLoginAgain";
    static constexpr const char* kOpenSaveError = "openSaveError";
    // The results of the two-button dialog.
    static constexpr int kDialogFirstButton = 0;
    static constexpr int kDialogSecondButton = 1;
    // The start of a saved game's description; the local date and time follow.
    static constexpr const char* kSaveDescription = "Saved game at ";

    // Texts by localisation key. The default asks the localisation table
    // of the loaded scenes at the time a text is needed.
    using TextSource = std::function<std::string(const std::string& key)>;

    explicit GooglePlayService(std::shared_ptr<IGameServiceClient> client, TextSource texts = nullptr);
    ~GooglePlayService() override;

    bool IsStarted() override;
    void Initialize(bool force, bool cloudEnabled, bool gameServiceEnabled, BoolCallback OnAuthenticate) override;
    bool GameCenterInitilized() override { return _isGameCenterInit; }
    void UnlockAchievement(const std::string& achievemnt, float progress, BoolCallback OnAchievemntComplete) override;
    bool CloudInitialized() override { return _isCloudInit; }
    // Both need their callback: without one they throw std::invalid_argument.
    void LoadSave(const std::string& SaveName, LoadCallback OnLoadComplete) override;
    void SetSave(const std::string& SaveName, const std::string& SaveData, float PlayedTime,
                 BoolCallback OnSetComplete) override;
    void ShowAchievements() override;

    // A sign-in is under way.
    bool IsWaitingAuthentication() const { return isWaitinAuthetication; }
    IGameServiceClient& Client() const { return *client_; }

private:
    void OnLogin(bool success);
    void OpenSavedGame(const std::string& filename, GameServiceClient::OpenDone completion);
    void ShowOpenSaveError();
    std::string Text(const std::string& key) const;
    // Wraps fn so that it does nothing once this adapter is gone.
    template <class F>
    auto WhileAlive(F fn) const;

    std::shared_ptr<IGameServiceClient> client_;
    TextSource localization_;
    std::vector<BoolCallback> OnAuthenticate;
    bool isWaitinAuthetication = false;
    BoolCallback _onAuthenticate;
    bool _isForce = false;
    bool _isGameCenterEnabled = false;
    bool _isCloudInit = false;
    bool _isGameCenterInit = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
