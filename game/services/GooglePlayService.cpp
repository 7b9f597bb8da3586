/*
 * Turns the game's requests into calls on a platform client and brings the answers back through
 * callbacks. A sign-in runs from Initialize through the client to OnLogin, which either answers
 * the waiting callbacks or shows a dialog that can start Initialize again. Saved games take two
 * steps: both loading and saving open the game by name first, then use the metadata from that open
 * to read or commit. Completions that touch the adapter are wrapped by WhileAlive, because the
 * client may answer after the adapter is destroyed.
 */
#include "game/services/GooglePlayService.h"

#include <ctime>
#include <stdexcept>
#include <utility>

#include "engine/core/Guard.h"
#include "engine/dialogs/Dialog.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/text/Localization.h"

using namespace GameServiceClient;

namespace {

constexpr const char* kGuardName = "GooglePlayService";

// The local date and time, e.g. "2024-12-24 15:31:07".
std::string LocalDateTime() {
    // localtime_r fills the caller's own struct instead of a shared static one. The text takes 19
    // characters and a terminator, so 32 bytes are enough.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Empty callbacks are skipped here because Initialize queues whatever it is given. Each callback
// gets its own Guard call.
void CallEach(const std::vector<BoolCallback>& callbacks, bool result) {
    for (const auto& cb : callbacks)
        if (cb) engine::Guard(kGuardName, "sign-in callback", [&] { cb(result); });
}

}  // namespace

GooglePlayService::GooglePlayService(std::shared_ptr<IGameServiceClient> client, TextSource texts)
    : client_(std::move(client)), localization_(std::move(texts)) {
    if (!client_) throw std::invalid_argument("GooglePlayService needs a game-service client");
}

GooglePlayService::~GooglePlayService() = default;

// The return type is deduced, so this definition has to stand above its first use in the file.
template <class F>
auto GooglePlayService::WhileAlive(F fn) const {
    // The closure holds only a weak pointer to alive_, so a pending completion does not prolong
    // the adapter's life. Once the adapter's destructor releases alive_, the pointer has expired
    // and the call is dropped.
    return [alive = std::weak_ptr<int>(alive_), fn = std::move(fn)](auto&&... args) {
        if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
    };
}

// Sources are tried in order: the one given to the constructor, then the loaded table, and last
// the key itself, so a dialog still has some text.
std::string GooglePlayService::Text(const std::string& key) const {
    if (localization_) return localization_(key);
    if (auto* table = engine::Localization::Instance()) return table->GetText(key);
    engine::Log::Warning("No localisation table is loaded; the game service shows the key \"" + key + "\"");
    return key;
}

bool GooglePlayService::IsStarted() { return client_->HasLocalUser() && client_->IsAuthenticated(); }

void GooglePlayService::Initialize(bool force, bool cloudEnabled, bool gameServiceEnabled, BoolCallback callback) {
    // An unforced call for a signed-in player ends here, before the callback is queued.
    if (IsStarted() && !force) return;
    OnAuthenticate.push_back(callback);
    _isForce = force;
    _isCloudInit = cloudEnabled;
    _onAuthenticate = callback;
    _isGameCenterEnabled = gameServiceEnabled;
    if (isWaitinAuthetication) return;
    // Set before Authenticate, because a client that answered within the call would have OnLogin
    // clear the flag, and setting it afterwards would block later sign-ins.
    isWaitinAuthetication = true;
    // A completion may end this adapter; the client stays until the call returns.
    auto client = client_;
    client->Activate(ClientConfiguration{cloudEnabled});
    client->Authenticate(WhileAlive([this](bool success) { OnLogin(success); }));
}

void GooglePlayService::OnLogin(bool success) {
    isWaitinAuthetication = false;
    // The list is emptied before any callback runs, so a callback that calls Initialize adds to a
    // fresh list and not to the one being walked.
    std::vector<BoolCallback> taken = std::exchange(OnAuthenticate, {});
    if (success) {
        _isCloudInit = true;
        _isGameCenterInit = true;
        CallEach(taken, true);
        return;
    }
    auto dialog = engine::Dialogs::ShowQuestion(Text(kLoginErrorTitle), Text(kLoginErrorMessage),
                                                Text(kLoginErrorGiveUp), Text(kLoginErrorRetry));
    // The dialog's own handler refers to it weakly; a shared pointer there would make the dialog
    // own itself and never be freed.
    std::weak_ptr<engine::Dialog> weakDialog = dialog;
    dialog->onComplete = WhileAlive([this, weakDialog, taken = std::move(taken)](int result) {
        // Handled once, whatever answers after this one.
        if (auto d = weakDialog.lock()) d->onComplete = [](int) {};
        if (result == kDialogSecondButton)
            Initialize(_isForce, _isCloudInit, _isGameCenterEnabled, _onAuthenticate);
        else
            CallEach(taken, false);
    });
}

void GooglePlayService::UnlockAchievement(const std::string& achievemnt, float progress, BoolCallback callback) {
    client_->ReportProgress(achievemnt, static_cast<double>(progress), std::move(callback));
}

void GooglePlayService::OpenSavedGame(const std::string& filename, OpenDone completion) {
    client_->OpenWithAutomaticConflictResolution(filename, DataSource::ReadCacheOrNetwork,
                                                 ConflictResolutionStrategy::UseLongestPlaytime, std::move(completion));
}

void GooglePlayService::ShowOpenSaveError() { engine::Dialogs::ShowMessage("", Text(kOpenSaveError)); }

void GooglePlayService::LoadSave(const std::string& SaveName, LoadCallback OnLoadComplete) {
    if (!OnLoadComplete) throw std::invalid_argument("LoadSave needs a completion callback");
    OpenSavedGame(SaveName, WhileAlive([this, OnLoadComplete](int status, SavedGameMetadata metadata) {
                      if (status != RequestStatus::Success) {
                          ShowOpenSaveError();
                          OnLoadComplete(std::nullopt, 0.0);
                          return;
                      }
                      // Kept from the open step, since the read completion delivers only a status
                      // and the bytes.
                      const double played = metadata.TotalTimePlayedMs;
                      client_->ReadBinaryData(metadata,
                                              WhileAlive([this, OnLoadComplete, played](int readStatus, Bytes bytes) {
                                                  if (readStatus != RequestStatus::Success) {
                                                      ShowOpenSaveError();
                                                      OnLoadComplete(std::nullopt, 0.0);
                                                      return;
                                                  }
                                                  // An empty saved game arrives as an empty string,
                                                  // distinct from the nullopt that reports a failure.
                                                  OnLoadComplete(std::string(bytes.begin(), bytes.end()), played);
                                              }));
                  }));
}

void GooglePlayService::SetSave(const std::string& SaveName, const std::string& SaveData, float PlayedTime,
                                BoolCallback OnSetComplete) {
    if (!OnSetComplete) throw std::invalid_argument("SetSave needs a completion callback");
    // The commit needs the metadata of an opened game, so even a pure write opens first. A failed
    // open is reported through the callback alone, without the dialog LoadSave shows.
    OpenSavedGame(
        SaveName, WhileAlive([this, SaveData, PlayedTime, OnSetComplete](int status, SavedGameMetadata metadata) {
            if (status != RequestStatus::Success) {
                OnSetComplete(false);
                return;
            }
            SavedGameMetadataUpdate update{static_cast<double>(PlayedTime), kSaveDescription + LocalDateTime()};
            // This completion uses nothing of the adapter, so it is not wrapped: the caller still
            // learns the result of a commit if the adapter has gone by then.
            client_->CommitUpdate(metadata, update, Bytes(SaveData.begin(), SaveData.end()),
                                  [OnSetComplete](int commitStatus, SavedGameMetadata) {
                                      OnSetComplete(commitStatus == RequestStatus::Success);
                                  });
        }));
}

void GooglePlayService::ShowAchievements() { client_->ShowAchievementsUI(); }
