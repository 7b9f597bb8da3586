/*
 * Plays the platform's game service for adapter tests. Sign-ins wait in a queue of their own and
 * are released one at a time by FinishSignIn, while opens, reads and commits share a second queue
 * that FinishAll drains in the order they were made. Progress reports and the achievements screen
 * are handled at once. The status and stored-save fields are read when a request is released, so a
 * test can still change them after the request was made. LoadResult supplies a callback that keeps
 * what a load delivered.
 */
#pragma once
// A scripted platform client: every request is recorded and its completion
// held until the test releases it, so a test decides when (and whether) a
// sign-in, an open, a read or a commit completes, and with what.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/services/IGameServiceClient.h"
#include "game/services/IService.h"

class FakeGameClient : public IGameServiceClient {
public:
    using Metadata = GameServiceClient::SavedGameMetadata;

    // True from the first activation on, whether or not a sign-in has succeeded.
    bool HasLocalUser() const override { return activations > 0; }
    bool IsAuthenticated() const override { return authenticated; }
    void Activate(const GameServiceClient::ClientConfiguration& c) override {
        ++activations;
        configurations.push_back(c);
    }
    void Authenticate(GameServiceClient::Done done) override { signIns.push_back(std::move(done)); }
    void ReportProgress(const std::string& id, double progress, GameServiceClient::Done done) override {
        // Notes whether a callback came along before answering it, and the answer is given inside
        // this call.
        reports.push_back({id, progress, static_cast<bool>(done)});
        if (done) done(reportResult);
    }
    void ShowAchievementsUI() override { ++achievementScreens; }

    void OpenWithAutomaticConflictResolution(const std::string& filename, int dataSource, int strategy,
                                             GameServiceClient::OpenDone done) override {
        opens.push_back({filename, dataSource, strategy});
        pending.push_back([this, filename, done] {
            // The last flag is true only when the open is set to succeed, so a failed open hands
            // over metadata not marked as open.
            Metadata m{filename, "stored", storedTime, openStatus == GameServiceClient::RequestStatus::Success};
            done(openStatus, m);
        });
    }
    void ReadBinaryData(const Metadata& m, GameServiceClient::ReadDone done) override {
        reads.push_back(m.Filename);
        // The stored text is delivered whatever the read status, so a caller must go by the status
        // and not by the presence of bytes.
        pending.push_back(
            [this, done] { done(readStatus, GameServiceClient::Bytes(storedText.begin(), storedText.end())); });
    }
    void CommitUpdate(const Metadata& m, const GameServiceClient::SavedGameMetadataUpdate& u,
                      GameServiceClient::Bytes data, GameServiceClient::CommitDone done) override {
        commits.push_back({m.Filename, u, std::string(data.begin(), data.end())});
        // A commit is only recorded: storedText keeps its value, and a later read still returns
        // the old text.
        pending.push_back([this, m, u, done] {
            done(commitStatus, Metadata{m.Filename, u.Description, u.PlayedTimeMs});
        });
    }

    // Completes the oldest sign-in under way; false when none is.
    bool FinishSignIn(bool success) {
        if (signIns.empty()) return false;
        // Taken off the queue, and the state updated, before the callback runs: the callback then
        // sees the right IsAuthenticated and may start another sign-in.
        auto done = std::move(signIns.front());
        signIns.pop_front();
        authenticated = success;
        if (done) done(success);
        return true;
    }
    // Completes every held saved-game request, including those they start.
    void FinishAll() {
        // The queue is checked afresh on each turn, so a read started by an open's callback is
        // finished in the same call.
        while (!pending.empty()) {
            auto next = std::move(pending.front());
            pending.pop_front();
            next();
        }
    }

    struct Report {
        std::string id;
        double progress;
        bool hasCallback;
    };
    struct Open {
        std::string filename;
        int dataSource, strategy;
    };
    struct Commit {
        std::string filename;
        GameServiceClient::SavedGameMetadataUpdate update;
        std::string text;
    };

    int activations = 0;
    bool authenticated = false;
    bool reportResult = true;
    int achievementScreens = 0;
    int openStatus = GameServiceClient::RequestStatus::Success;
    int readStatus = GameServiceClient::RequestStatus::Success;
    int commitStatus = GameServiceClient::RequestStatus::Success;
    std::string storedText;
    double storedTime = 0;

    std::vector<GameServiceClient::ClientConfiguration> configurations;
    std::deque<GameServiceClient::Done> signIns;
    std::vector<Report> reports;
    std::vector<Open> opens;
    std::vector<std::string> reads;
    std::vector<Commit> commits;
    std::deque<std::function<void()>> pending;
};

// What a LoadSave delivered.
struct LoadResult {
    // Starts with a text so that a callback never called can be told from one that delivered no
    // text.
    std::optional<std::string> text = "unset";
    double time = -1;
    // The callback writes into this object, which must stay in place until the load completes.
    LoadCallback Catch() {
        return [this](std::optional<std::string> t, double ms) {
            text = std::move(t);
            time = ms;
        };
    }
};
