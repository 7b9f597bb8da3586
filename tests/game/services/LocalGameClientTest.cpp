// The desktop's game service: the local sign-in, achievement progress in the
// preference store (kept across a restart), and saved games as entries.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/testing/Harness.h"
#include "game/services/AchievementUnlocks.h"
#include "game/services/GooglePlayService.h"
#include "game/services/LocalGameClient.h"
#include "game/services/ServiceAchievementList.h"
#include "game/services/ServiceCompletions.h"
#include "tests/game/services/FakeGameClient.h"

namespace {

using GameServiceClient::RequestStatus;

// Runs the adapter over the local client and the real preference store, to check what is answered,
// what is stored and what outlasts a run. The client answers in a later frame, so each test steps
// the harness between a request and its result. Restart stands in for ending and starting the
// game: the store is closed and read again, and the new adapter is signed out until SignIn is
// called. The two-entry achievement list leaves room for ids it does not know.
std::shared_ptr<const ServiceAchievementList> TwoAchievements() {
    return ServiceAchievementList::FromJson(R"({"Achievements": [{"Id": "a"}, {"Id": "b", "Incremental": true}]})",
                                            "test list");
}

class LocalGameClientTest : public ::testing::Test {
protected:
    LocalGameClientTest() { Restart(); }

    // A new run of the game: the preference store read again, a fresh client and adapter.
    void Restart() {
        // The old adapter and client are let go before the store closes, and the new pair is made
        // after it, so the new run starts from what was written and not from what was in memory.
        service.reset();
        client.reset();
        engine::Prefs::Close();
        client = std::make_shared<LocalGameClient>(TwoAchievements());
        service = std::make_unique<GooglePlayService>(client, [](const std::string& k) { return k; });
    }
    void SignIn(bool cloud = false) {
        service->Initialize(false, cloud, true, nullptr);
        // One frame is enough, because the local sign-in completes in the frame after the request.
        h.Step();
        ASSERT_TRUE(service->IsStarted());
    }
    // Asks the client directly, past the adapter, to get its own answer. An empty result means
    // that no answer came within one frame. The callback writes to a local variable, so it has to
    // run before this returns.
    std::optional<bool> Report(const std::string& id, double progress) {
        std::optional<bool> got;
        client->ReportProgress(id, progress, [&got](bool ok) { got = ok; });
        h.Step();
        return got;
    }

    engine::testing::Harness h;
    std::shared_ptr<LocalGameClient> client;
    std::unique_ptr<GooglePlayService> service;
};

TEST_F(LocalGameClientTest, TheLocalUserSignsInInTheNextFrame) {
    std::vector<bool> got;
    service->Initialize(false, false, true, [&](bool ok) { got.push_back(ok); });
    // The client knows its user as soon as it is asked, but the adapter counts as started only
    // once the completion arrives.
    EXPECT_TRUE(client->HasLocalUser());
    EXPECT_FALSE(service->IsStarted());
    EXPECT_FALSE(service->GameCenterInitilized());
    EXPECT_TRUE(got.empty());
    h.Step();
    EXPECT_EQ(got, std::vector<bool>{true});
    EXPECT_TRUE(service->IsStarted());
    EXPECT_TRUE(service->GameCenterInitilized());
    EXPECT_EQ(h.DialogsAsked().size(), 0u);
}

TEST_F(LocalGameClientTest, ACompletionDueAfterTheClientIsGoneIsDropped) {
    std::vector<bool> got;
    client->Authenticate([&](bool ok) { got.push_back(ok); });
    client.reset();
    // The adapter was given the client as a shared pointer, so dropping the test's own pointer is
    // not enough for the client to go.
    service.reset();
    h.Step(2);
    EXPECT_TRUE(got.empty());
    // The completion is gone from the queue as well, not merely skipped when its turn came.
    EXPECT_EQ(ServiceCompletions::PendingCount(), 0u);
}

TEST_F(LocalGameClientTest, TheScreensHearOfAnAchievementOnceWhenItIsUnlocked) {
    SignIn();
    std::vector<std::string> heard;
    AchievementUnlocks::Get().Unlocked.Subscribe([&](const std::string& id) { heard.push_back(id); });
    Report("b", 40);
    EXPECT_TRUE(heard.empty());
    Report("b", 100);
    Report("a", 100);
    Report("a", 100);  // reported again in the same run
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a"}));
    // A later run reports what still holds: the player has it already.
    Restart();
    SignIn();
    Report("a", 100);
    // The stored 100 from the first run marks the achievement as already unlocked, so the new run
    // accepts the report without announcing it.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(LocalGameClientTest, ProgressKeepsTheHighestAndUnlocksAtOneHundred) {
    SignIn();
    struct Step {
        // The rows run in order on one store, and each expects what the rows before it left: after
        // 40, a report of 20 is accepted but 40 stays. Progress above 100 is kept as given, so 250
        // is stored as 250. Unknown or empty ids and values that are not finite are answered false
        // and change nothing.
        const char* id;
        double progress;
        bool accepted;
        float storedA, storedB;
    } steps[] = {
        {"a", 40, true, 40, 0},
        {"a", 20, true, 40, 0},  // lower progress never lowers what is kept
        {"b", 99.5, true, 40, 99.5f},
        {"a", 100, true, 100, 99.5f},
        {"a", 250, true, 250, 99.5f},
        {"missing", 100, false, 250, 99.5f},
        {"", 100, false, 250, 99.5f},
        {"b", std::numeric_limits<double>::quiet_NaN(), false, 250, 99.5f},
        {"b", std::numeric_limits<double>::infinity(), false, 250, 99.5f},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.id) + " " + std::to_string(s.progress));
        EXPECT_EQ(Report(s.id, s.progress), s.accepted);
        EXPECT_FLOAT_EQ(LocalGameClient::StoredProgress("a"), s.storedA);
        EXPECT_FLOAT_EQ(LocalGameClient::StoredProgress("b"), s.storedB);
    }
    EXPECT_TRUE(LocalGameClient::IsUnlocked("a"));
    // 99.5 is not rounded up: an achievement unlocks only from 100.
    EXPECT_FALSE(LocalGameClient::IsUnlocked("b"));
}

TEST_F(LocalGameClientTest, AReportTheStoreCannotKeepIsAnsweredFalse) {
    SignIn();
    // The data folder is a file: the store cannot open.
    const auto notAFolder = h.DataDir() / "not-a-folder";
    std::ofstream(notAFolder) << "x";
    // The open store has to be closed before the folder changes, so that the next access opens it
    // at the new place and fails there.
    engine::Prefs::Close();
    engine::Platform::SetDataDir(notAFolder);
    // The id and the progress are valid and the user is signed in, so only the store can be the
    // reason for this false.
    EXPECT_EQ(Report("a", 100), false);
    EXPECT_FALSE(LocalGameClient::IsUnlocked("a"));
}

TEST_F(LocalGameClientTest, NothingIsRecordedBeforeTheSignIn) {
    EXPECT_EQ(Report("a", 100), false);
    service->Initialize(false, false, true, nullptr);
    // Signing in, not signed in yet.
    EXPECT_EQ(Report("a", 100), false);
    // Looks at the store itself: the two refused reports left no entry, not even a zero.
    EXPECT_FALSE(engine::Prefs::HasKey(std::string(LocalGameClient::kAchievementKey) + "a"));
    // No extra step is needed here: the frame that delivered the previous refusal also completed
    // the sign-in.
    EXPECT_EQ(Report("a", 100), true);
}

TEST_F(LocalGameClientTest, AnUnlockSurvivesARestart) {
    SignIn();
    service->UnlockAchievement("a", 100.f, nullptr);
    service->UnlockAchievement("b", 30.f, nullptr);
    // The report is written at once: the game may end before its completion.
    Restart();
    EXPECT_TRUE(LocalGameClient::IsUnlocked("a"));
    EXPECT_FLOAT_EQ(LocalGameClient::StoredProgress("b"), 30.f);
    // A new run signs in again before anything can be reported.
    EXPECT_FALSE(service->IsStarted());
    // Refused because of the sign-in alone; the same report is accepted two lines further on.
    EXPECT_EQ(Report("b", 10), false);
    SignIn();
    EXPECT_EQ(Report("b", 10), true);
    // The accepted 10 is lower than the 30 kept from the earlier run, so the stored value does not
    // move.
    EXPECT_FLOAT_EQ(LocalGameClient::StoredProgress("b"), 30.f);
}

TEST_F(LocalGameClientTest, SavedGamesRoundTripAndSurviveARestart) {
    // Saved games have to be switched on at sign-in; without that an open ends in InternalError.
    SignIn(true);
    std::optional<bool> set;
    // 1500.25 is exact as a float, so the strict comparison after the restart holds.
    service->SetSave("progress-1", "abc", 1500.25f, [&](bool ok) { set = ok; });
    // Open, then commit: one frame each.
    h.Step(2);
    ASSERT_EQ(set, true);

    Restart();
    SignIn(true);
    LoadResult loaded;
    service->LoadSave("progress-1", loaded.Catch());
    h.Step(2);
    EXPECT_EQ(loaded.text, "abc");
    EXPECT_DOUBLE_EQ(loaded.time, 1500.25);
    // A saved game has its text under the save key plus its name, and its description under the
    // same key with a suffix.
    EXPECT_EQ(engine::Prefs::GetString(std::string(LocalGameClient::kSaveKey) + "progress-1" +
                                       LocalGameClient::kSaveDescriptionSuffix)
                  .rfind(GooglePlayService::kSaveDescription, 0),
              0u);

    // A name never written reads as an empty game.
    service->LoadSave("other", loaded.Catch());
    h.Step(2);
    // The same LoadResult is used again, so the empty text shows that the callback ran and
    // replaced "abc".
    EXPECT_EQ(loaded.text, "");
    EXPECT_EQ(loaded.time, 0.0);
}

TEST_F(LocalGameClientTest, OpeningASavedGameCanFail) {
    struct Case {
        // Each row spoils one condition and keeps the others good, so its status has one cause.
        // The two long names mark the limit: 100 characters open, 101 are refused.
        const char* name;
        bool signIn, cloud;
        std::string filename;
        int status;
    } cases[] = {
        {"not signed in", false, true, "slot", RequestStatus::AuthenticationError},
        {"saved games off", true, false, "slot", RequestStatus::InternalError},
        {"empty name", true, true, "", RequestStatus::BadInput},
        {"a path", true, true, "../prefs", RequestStatus::BadInput},
        {"a space", true, true, "my slot", RequestStatus::BadInput},
        {"too long", true, true, std::string(101, 'x'), RequestStatus::BadInput},
        {"longest name", true, true, std::string(100, 'x'), RequestStatus::Success},
        {"every allowed sign", true, true, "Az09-._~", RequestStatus::Success},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Signs the previous row's user out again; otherwise "not signed in" would hold only for
        // as long as it came first.
        Restart();
        if (c.signIn) SignIn(c.cloud);
        std::optional<int> status;
        client->OpenWithAutomaticConflictResolution(c.filename, 0, 0,
                                                    [&](int s, GameServiceClient::SavedGameMetadata) { status = s; });
        // Refusals keep the same timing as successes: even a bad name is answered in the next
        // frame and not inside the call.
        EXPECT_FALSE(status.has_value());
        h.Step();
        EXPECT_EQ(status, c.status);
    }
}

TEST_F(LocalGameClientTest, ReadsAndCommitsNeedAnOpenGame) {
    SignIn(true);
    // Made by hand with the open flag false, as a caller might hold it without a successful open.
    GameServiceClient::SavedGameMetadata closed{"slot", "", 0, false};
    std::optional<int> read, commit;
    client->ReadBinaryData(closed, [&](int s, GameServiceClient::Bytes) { read = s; });
    client->CommitUpdate(closed, {10, "d"}, {'x'}, [&](int s, GameServiceClient::SavedGameMetadata) { commit = s; });
    h.Step();
    EXPECT_EQ(read, RequestStatus::BadInput);
    EXPECT_EQ(commit, RequestStatus::BadInput);
    EXPECT_FALSE(engine::Prefs::HasKey(std::string(LocalGameClient::kSaveKey) + "slot"));

    // A commit closes the game it was opened for.
    std::optional<GameServiceClient::SavedGameMetadata> opened;
    client->OpenWithAutomaticConflictResolution("slot", 0, 0,
                                                [&](int, GameServiceClient::SavedGameMetadata m) { opened = m; });
    h.Step();
    // The commits below read through the optional, so the test has to stop here if the open gave
    // nothing.
    ASSERT_TRUE(opened && opened->IsOpen);
    client->CommitUpdate(*opened, {10, "d"}, {'x'}, [&](int s, GameServiceClient::SavedGameMetadata) { commit = s; });
    h.Step();
    EXPECT_EQ(commit, RequestStatus::Success);
    // The test's copy still says it is open, yet this commit is refused: the client goes by its
    // own record of open games, not by the flag alone.
    client->CommitUpdate(*opened, {20, "e"}, {'y'}, [&](int s, GameServiceClient::SavedGameMetadata) { commit = s; });
    h.Step();
    EXPECT_EQ(commit, RequestStatus::BadInput);
    // Still the first commit's text: the refused one did not overwrite it with "y".
    EXPECT_EQ(engine::Prefs::GetString(std::string(LocalGameClient::kSaveKey) + "slot"), "x");
}

}  // namespace
