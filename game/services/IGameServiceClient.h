#pragma once
// The platform's game-service client as GooglePlayService uses it: the
// sign-in state, the client configuration, authentication, achievement
// progress, its achievements screen and the saved-game client.
//
// On the desktop the client is LocalGameClient; tests script a fake one.
// Completions run on the main thread, in a later frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace GameServiceClient {

// Status of a request: success, or one of the failures.
struct RequestStatus {
    static constexpr int Success = 1;
    static constexpr int Timeout = -1;
    static constexpr int InternalError = -2;
    static constexpr int AuthenticationError = -3;
    static constexpr int BadInput = -4;
};

// Where an open may read from.
struct DataSource {
    static constexpr int ReadCacheOrNetwork = 0;
};

// Which copy wins when the device's and the cloud's saved game differ.
struct ConflictResolutionStrategy {
    static constexpr int UseLongestPlaytime = 0;
};

struct ClientConfiguration {
    bool savedGames = false;
};

struct SavedGameMetadata {
    std::string Filename;
    std::string Description;
    double TotalTimePlayedMs = 0;
    bool IsOpen = false;
};

struct SavedGameMetadataUpdate {
    double PlayedTimeMs = 0;
    std::string Description;
};

using Bytes = std::vector<std::uint8_t>;
using Done = std::function<void(bool)>;
using OpenDone = std::function<void(int status, SavedGameMetadata)>;
using ReadDone = std::function<void(int status, Bytes)>;
using CommitDone = std::function<void(int status, SavedGameMetadata)>;

}  // namespace GameServiceClient

class IGameServiceClient {
public:
    virtual ~IGameServiceClient() = default;

    // The active platform has a local user, and that user is authenticated.
    virtual bool HasLocalUser() const = 0;
    virtual bool IsAuthenticated() const = 0;

    // Initializes the client with a configuration and makes it the active platform.
    virtual void Activate(const GameServiceClient::ClientConfiguration& configuration) = 0;
    virtual void Authenticate(GameServiceClient::Done done) = 0;

    // Achievement progress; done (may be empty) receives the outcome.
    virtual void ReportProgress(const std::string& achievementId, double progress, GameServiceClient::Done done) = 0;
    virtual void ShowAchievementsUI() = 0;

    // Saved games.
    virtual void OpenWithAutomaticConflictResolution(const std::string& filename, int dataSource, int conflictStrategy,
                                                     GameServiceClient::OpenDone done) = 0;
    virtual void ReadBinaryData(const GameServiceClient::SavedGameMetadata& metadata,
                                GameServiceClient::ReadDone done) = 0;
    virtual void CommitUpdate(const GameServiceClient::SavedGameMetadata& metadata,
                              const GameServiceClient::SavedGameMetadataUpdate& update, GameServiceClient::Bytes data,
                              GameServiceClient::CommitDone done) = 0;
};
