/*
 * Plays the part of a game service on top of the preference store. Requests do their checks and
 * storage work at once and post only the completion through Later; Authenticate is the exception,
 * changing the sign-in state inside the completion. Activate has to come before Authenticate, and
 * a signed-in state is needed before progress is accepted or a save opened. A saved game must then
 * be opened before it is read or committed, which open_ keeps track of by name.
 */
#include "game/services/LocalGameClient.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/services/AchievementUnlocks.h"
#include "game/services/AchievementsScreen.h"
#include "game/services/ServiceAchievementList.h"
#include "game/services/ServiceCompletions.h"

using namespace GameServiceClient;

namespace {

std::string SaveKey(const std::string& name) { return LocalGameClient::kSaveKey + name; }

// Text that does not start with a number, and infinities or NaN, which from_chars also parses, all
// count as 0. Trailing characters are ignored: "12x" gives 12.
double ReadTime(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && std::isfinite(value) ? value : 0.0;
}

// to_chars without a precision writes the shortest text that reads back as the same double, e.g.
// 1500.5 as "1500.5". An error would give an empty string, which ReadTime turns into 0.
std::string WriteTime(double ms) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, ms);
    return std::string(text, error == std::errc{} ? end : text);
}

}  // namespace

LocalGameClient::LocalGameClient(std::shared_ptr<const ServiceAchievementList> achievements)
    : achievements_(achievements ? std::move(achievements) : ServiceAchievementList::Shipped()) {}

// weak_from_this works only when a shared_ptr owns the client. For one created in any other way
// the pointer is already expired and no completion would ever run.
void LocalGameClient::Later(std::function<void()> fn) {
    ServiceCompletions::Post([weak = weak_from_this(), fn = std::move(fn)] {
        if (!weak.expired()) fn();
    });
}

void LocalGameClient::Activate(const ClientConfiguration& configuration) {
    configuration_ = configuration;
    active_ = true;
}

// The result is whatever active_ holds when the completion runs, so without an earlier Activate
// the sign-in fails. The state is set before done is called, so the callback already sees it.
void LocalGameClient::Authenticate(Done done) {
    Later([this, done = std::move(done)] {
        authenticated_ = active_;
        if (done) done(authenticated_);
    });
}

float LocalGameClient::StoredProgress(const std::string& achievementId) {
    return engine::Prefs::GetFloat(kAchievementKey + achievementId, 0.f);
}

bool LocalGameClient::IsUnlocked(const std::string& achievementId) {
    return StoredProgress(achievementId) >= ServiceAchievementList::kUnlockedProgress;
}

void LocalGameClient::ReportProgress(const std::string& achievementId, double progress, Done done) {
    bool ok = false;
    if (!authenticated_) {
        engine::Log::Warning("The game service refused the achievement " + achievementId + ": no player is signed in");
    } else if (!achievements_->Find(achievementId)) {
        engine::Log::Warning("The game service has no achievement " + achievementId);
    } else if (!std::isfinite(progress)) {
        engine::Log::Warning("The game service refused a progress that is not a number for " + achievementId);
    } else {
        // Written at once, so a report survives the game ending before its completion;
        // read and written under the write lock, so another run of the game cannot
        // slip a higher value in between and lose it.
        const float reported = static_cast<float>(progress);
        float stored = 0;
        // A false result from the transaction is ambiguous, so these record whether the body ran
        // and whether the report beat the stored value.
        bool ran = false, higher = false;
        const bool kept = engine::Prefs::Transaction([&] {
            ran = true;
            stored = StoredProgress(achievementId);
            // Both sides are floats, as stored. Compared as a double, a repeated 33.3 would exceed
            // its stored float, about 33.2999992, and be written again each time.
            higher = reported > stored;
            return higher && engine::Prefs::SetFloat(kAchievementKey + achievementId, reported);
        });
        // A report that is not higher still succeeds: with 60 stored, reporting 40 writes nothing
        // and gives true. A higher value that could not be kept gives false.
        ok = kept || (ran && !higher);
        // Raised only when the value crosses the threshold: 60 to 100 announces the unlock, a
        // second 100 does not.
        if (kept && reported >= ServiceAchievementList::kUnlockedProgress &&
            stored < ServiceAchievementList::kUnlockedProgress) {
            engine::Log::Info("Achievement unlocked: " + achievementId);
            AchievementUnlocks::Raise(achievementId);
        }
    }
    if (done) Later([done = std::move(done), ok] { done(ok); });
}

void LocalGameClient::ShowAchievementsUI() { AchievementsScreen::Open(); }

bool LocalGameClient::IsValidSaveName(const std::string& name) {
    if (name.empty() || name.size() > kMaxSaveNameLength) return false;
    // The unsigned type matters: isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')) return false;
    return true;
}

// The data source and conflict strategy are ignored, as there is just the one local copy. Nothing
// checks that an entry exists, so a name never saved opens with success too, which lets a first
// save go through.
void LocalGameClient::OpenWithAutomaticConflictResolution(const std::string& filename, int, int, OpenDone done) {
    int status = RequestStatus::Success;
    SavedGameMetadata metadata;
    if (!authenticated_) {
        status = RequestStatus::AuthenticationError;
    } else if (!configuration_.savedGames) {
        engine::Log::Warning("Saved games are switched off in the game service's configuration");
        status = RequestStatus::InternalError;
    } else if (!IsValidSaveName(filename)) {
        status = RequestStatus::BadInput;
    } else {
        const std::string key = SaveKey(filename);
        metadata.Filename = filename;
        metadata.Description = engine::Prefs::GetString(key + kSaveDescriptionSuffix);
        metadata.TotalTimePlayedMs = ReadTime(engine::Prefs::GetString(key + kSaveTimeSuffix));
        metadata.IsOpen = true;
        open_.insert(filename);
    }
    Later([done = std::move(done), status, metadata] {
        if (done) done(status, metadata);
    });
}

void LocalGameClient::ReadBinaryData(const SavedGameMetadata& metadata, ReadDone done) {
    int status = RequestStatus::Success;
    Bytes bytes;
    // The flag in the metadata is not enough, since callers keep copies; the name must also still
    // be in open_. Reading leaves the game open, so a commit may follow.
    if (!metadata.IsOpen || !open_.count(metadata.Filename)) {
        status = RequestStatus::BadInput;
    } else {
        const std::string text = engine::Prefs::GetString(SaveKey(metadata.Filename));
        bytes.assign(text.begin(), text.end());
    }
    // The lambda is mutable so that the captured bytes can be moved out to the callback instead of
    // copied.
    Later([done = std::move(done), status, bytes = std::move(bytes)]() mutable {
        if (done) done(status, std::move(bytes));
    });
}

void LocalGameClient::CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update, Bytes data,
                                   CommitDone done) {
    int status = RequestStatus::Success;
    SavedGameMetadata committed;
    if (!metadata.IsOpen || !open_.count(metadata.Filename)) {
        status = RequestStatus::BadInput;
    } else {
        const std::string key = SaveKey(metadata.Filename);
        const std::string text(data.begin(), data.end());
        // The text, its played time and description land together or not at all.
        const bool kept = engine::Prefs::Atomic([&] {
            engine::Prefs::SetString(key, text);
            engine::Prefs::SetString(key + kSaveTimeSuffix, WriteTime(update.PlayedTimeMs));
            engine::Prefs::SetString(key + kSaveDescriptionSuffix, update.Description);
        });
        // A commit closes the game even when the store did not keep it, so a retry has to open it
        // again. Older metadata copies that still say open are refused from here on.
        open_.erase(metadata.Filename);
        if (!kept) status = RequestStatus::InternalError;
        committed = {metadata.Filename, update.Description, update.PlayedTimeMs, false};
    }
    Later([done = std::move(done), status, committed] {
        if (done) done(status, committed);
    });
}
