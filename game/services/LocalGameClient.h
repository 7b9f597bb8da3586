#pragma once
// The desktop's game service: a client of our own that stands in for the
// phone platform's, so that GooglePlayService runs unchanged in the real
// game.
//
// - The local user signs in at once (the completion arrives in the next frame).
// - Achievement progress lives in the preference store under
//   "GameService.Achievement." + identifier: the highest progress reported,
//   on a scale of 0 to 100 (unlocked at 100). Only identifiers of the
//   service's list (ServiceAchievementList) are accepted, and only from a
//   signed-in user.
// - Saved games are preference-store entries "GameService.Save." + name
//   (the text), + ".time" (played milliseconds) and + ".description".
//   Names are 1 to 100 characters of A-Z a-z 0-9 - . _ ~.
// - The achievements screen is our Achievements scene.
#include <memory>
#include <set>
#include <string>

#include "game/services/IGameServiceClient.h"

class ServiceAchievementList;

class LocalGameClient : public IGameServiceClient, public std::enable_shared_from_this<LocalGameClient> {
public:
    static constexpr const char* kAchievementKey = "GameService.Achievement.";
    static constexpr const char* kSaveKey = "GameService.Save.";
    static constexpr const char* kSaveTimeSuffix = ".time";
    static constexpr const char* kSaveDescriptionSuffix = ".description";
    static constexpr size_t kMaxSaveNameLength = 100;

    // The shipped list of achievements unless another is given.
    explicit LocalGameClient(std::shared_ptr<const ServiceAchievementList> achievements = nullptr);

    bool HasLocalUser() const override { return active_; }
    bool IsAuthenticated() const override { return authenticated_; }
    void Activate(const GameServiceClient::ClientConfiguration& configuration) override;
    void Authenticate(GameServiceClient::Done done) override;
    void ReportProgress(const std::string& achievementId, double progress, GameServiceClient::Done done) override;
    void ShowAchievementsUI() override;
    void OpenWithAutomaticConflictResolution(const std::string& filename, int dataSource, int conflictStrategy,
                                             GameServiceClient::OpenDone done) override;
    void ReadBinaryData(const GameServiceClient::SavedGameMetadata& metadata,
                        GameServiceClient::ReadDone done) override;
    void CommitUpdate(const GameServiceClient::SavedGameMetadata& metadata,
                      const GameServiceClient::SavedGameMetadataUpdate& update, GameServiceClient::Bytes data,
                      GameServiceClient::CommitDone done) override;

    // What the preference store holds for an achievement (0 when nothing).
    static float StoredProgress(const std::string& achievementId);
    static bool IsUnlocked(const std::string& achievementId);
    static bool IsValidSaveName(const std::string& name);

private:
    // Runs fn in a later frame unless this client is gone by then.
    void Later(std::function<void()> fn);

    std::shared_ptr<const ServiceAchievementList> achievements_;
    bool active_ = false;
    bool authenticated_ = false;
    GameServiceClient::ClientConfiguration configuration_;
    std::set<std::string> open_;
};
