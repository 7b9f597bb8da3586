// The adapter over a scripted client: the sign-in state machine with its
// failure dialog, achievement reports, and saved games.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/dialogs/Dialog.h"
#include "engine/testing/Harness.h"
#include "game/services/GooglePlayService.h"
#include "tests/game/services/FakeGameClient.h"

namespace {

using GameServiceClient::RequestStatus;

// Drives the adapter against a client that holds each sign-in and saved-game request until the
// test finishes it with FinishSignIn or FinishAll, so the state between a request and its answer
// can be checked. Callbacks made by Recorder append to one shared list, which shows both their
// results and their order. The failure dialog goes through the harness: a test answers it and
// steps a frame before looking at the outcome. Client and adapter are plain members, so a test can
// replace or destroy them halfway.
class GooglePlayServiceTest : public ::testing::Test {
protected:
    // The text lookup wraps each key in angle brackets, so an expected dialog text such as
    // "<openSaveError>" proves that the adapter looked the key up instead of showing it raw.
    GooglePlayServiceTest()
        : client(std::make_shared<FakeGameClient>()),
          service(std::make_unique<GooglePlayService>(client, [](const std::string& key) { return "<" + key + ">"; })) {
    }

    // A callback that records what it received under a name.
    BoolCallback Recorder(const std::string& name) {
        return [this, name](bool ok) { results.push_back(name + (ok ? ":true" : ":false")); };
    }
    // Answers the open dialog and lets the answer arrive.
    void Answer(int button) {
        // A fatal assertion leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(h.AnswerDialog(button));
        h.Step();
    }
    // Counts the dialogs asked so far, answered ones included. It does not fall when a dialog
    // closes, so tests that loop compare it with a count taken earlier.
    size_t DialogCount() { return h.DialogsAsked().size(); }

    engine::testing::Harness h;
    std::shared_ptr<FakeGameClient> client;
    std::unique_ptr<GooglePlayService> service;
    std::vector<std::string> results;
};

TEST_F(GooglePlayServiceTest, StartsSignedOutAndSignsInOnSuccess) {
    EXPECT_FALSE(service->IsStarted());
    EXPECT_FALSE(service->GameCenterInitilized());
    EXPECT_FALSE(service->CloudInitialized());

    service->Initialize(false, false, true, Recorder("a"));
    EXPECT_TRUE(service->IsWaitingAuthentication());
    ASSERT_EQ(client->configurations.size(), 1u);
    // The second argument of Initialize decides this flag; the first one forces a new sign-in.
    EXPECT_FALSE(client->configurations[0].savedGames);
    EXPECT_FALSE(service->GameCenterInitilized());

    ASSERT_TRUE(client->FinishSignIn(true));
    EXPECT_EQ(results, (std::vector<std::string>{"a:true"}));
    EXPECT_TRUE(service->IsStarted());
    EXPECT_TRUE(service->GameCenterInitilized());
    // A successful sign-in turns cloud saving on whatever was asked.
    EXPECT_TRUE(service->CloudInitialized());
    EXPECT_FALSE(service->IsWaitingAuthentication());
    EXPECT_EQ(DialogCount(), 0u);
}

TEST_F(GooglePlayServiceTest, CloudSavingIsOnAtOnceWhenAsked) {
    service->Initialize(false, true, true, nullptr);
    // True before any sign-in has finished, while achievements still wait for the result.
    EXPECT_TRUE(service->CloudInitialized());
    ASSERT_EQ(client->configurations.size(), 1u);
    EXPECT_TRUE(client->configurations[0].savedGames);
    EXPECT_FALSE(service->GameCenterInitilized());
}

TEST_F(GooglePlayServiceTest, InitializeWhileSignedInDoesNothingUnlessForced) {
    service->Initialize(false, false, true, nullptr);
    client->FinishSignIn(true);

    service->Initialize(false, true, true, Recorder("again"));
    EXPECT_EQ(client->activations, 1);
    EXPECT_TRUE(client->signIns.empty());
    // A few frames pass so that a callback put off to a later frame would show up too: the
    // callback of an ignored call is dropped, not delayed.
    h.Step(3);
    EXPECT_TRUE(results.empty());

    // Forced: a new sign-in; achievements stay available meanwhile.
    service->Initialize(true, false, true, Recorder("forced"));
    EXPECT_EQ(client->activations, 2);
    EXPECT_TRUE(service->IsWaitingAuthentication());
    EXPECT_TRUE(service->GameCenterInitilized());
    client->FinishSignIn(true);
    EXPECT_EQ(results, (std::vector<std::string>{"forced:true"}));
}

TEST_F(GooglePlayServiceTest, InitializeDuringASignInWaitsForItsResult) {
    service->Initialize(false, false, true, Recorder("first"));
    service->Initialize(false, false, true, Recorder("second"));
    // The second call joins the sign-in under way. The client is activated once, and one result
    // reaches both callbacks in the order they were given.
    EXPECT_EQ(client->activations, 1);
    ASSERT_EQ(client->signIns.size(), 1u);

    client->FinishSignIn(true);
    EXPECT_EQ(results, (std::vector<std::string>{"first:true", "second:true"}));
    // False means that no sign-in was left to finish, so joining did not queue a second one.
    EXPECT_FALSE(client->FinishSignIn(true));
}

TEST_F(GooglePlayServiceTest, FailedSignInAsksToTryAgain) {
    // Each script: sign-in results, and the dialog button after each failure.
    struct Case {
        // Button 1 tries again and button 0 gives up. In "retry then give up" the first failure is
        // answered with 1, which carries only b into the new attempt; the second is answered with
        // 0, so b alone hears false. In "give up" no retry has dropped a, so both hear it.
        const char* name;
        std::vector<bool> attempts;
        std::vector<int> answers;
        std::vector<std::string> expected;
        bool signedIn;
    } cases[] = {
        {"retry then success", {false, true}, {1}, {"b:true"}, true},
        {"give up", {false}, {0}, {"a:false", "b:false"}, false},
        {"retry twice then success", {false, false, true}, {1, 1}, {"b:true"}, true},
        {"retry then give up", {false, false}, {1, 0}, {"b:false"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a signed-out adapter and an empty client. The harness is shared by all
        // rows, which is why the dialog count starts from dialogsBefore.
        client = std::make_shared<FakeGameClient>();
        service = std::make_unique<GooglePlayService>(client, [](const std::string& key) { return "<" + key + ">"; });
        results.clear();
        const size_t dialogsBefore = DialogCount();

        // Two waiting callbacks; only the last one is registered again for a retry.
        service->Initialize(false, false, true, Recorder("a"));
        service->Initialize(false, false, true, Recorder("b"));
        size_t answer = 0;
        for (bool ok : c.attempts) {
            ASSERT_TRUE(client->FinishSignIn(ok));
            // A success shows no dialog and has no entry in answers: "retry then success" has two
            // attempts but one answer, so going on would read past the end.
            if (ok) break;
            // Earlier dialogs stay counted: at the second failure of "retry twice then success"
            // answer is 1, so two more than dialogsBefore are expected.
            ASSERT_EQ(DialogCount(), dialogsBefore + answer + 1);
            // The callbacks are held back until the player has chosen, although the sign-in itself
            // is already over.
            EXPECT_TRUE(results.empty());
            EXPECT_FALSE(service->IsWaitingAuthentication());
            Answer(c.answers[answer++]);
        }
        EXPECT_EQ(results, c.expected);
        EXPECT_EQ(service->GameCenterInitilized(), c.signedIn);
        EXPECT_EQ(service->IsStarted(), c.signedIn);
        EXPECT_TRUE(client->signIns.empty());
    }
}

TEST_F(GooglePlayServiceTest, TheFailureDialogUsesTheLocalisedTextsAndIsHandledOnce) {
    service->Initialize(false, false, true, Recorder("a"));
    client->FinishSignIn(false);
    ASSERT_EQ(DialogCount(), 1u);
    const auto& d = *h.DialogsAsked()[0];
    EXPECT_EQ(d.kind, engine::DialogKind::Question);
    EXPECT_EQ(d.title, "<errorLoginTitle>");
    EXPECT_EQ(d.message, "<erroLogin>");
    // The position of a button is the number its answer carries: 0 accepts the failure, 1 tries
    // again.
    EXPECT_EQ(d.buttons, (std::vector<std::string>{"<errorLoginOk>", "<errorLoginAgain>"}));

    // The retry button: one new sign-in; the dialog's handler does nothing afterwards.
    Answer(1);
    ASSERT_TRUE(d.onComplete);
    // Calls the handler directly with both answers. If it still acted, the first call could start
    // another sign-in and the second could report false to the callback.
    d.onComplete(1);
    d.onComplete(0);
    // This is the sign-in the retry started; it is still unanswered, so no callback has run.
    EXPECT_EQ(client->signIns.size(), 1u);
    EXPECT_TRUE(results.empty());
}

TEST_F(GooglePlayServiceTest, CompletionsAfterTheAdapterIsGoneDoNothing) {
    service->Initialize(false, false, true, Recorder("a"));
    client->FinishSignIn(false);
    ASSERT_EQ(DialogCount(), 1u);
    // The adapter goes while its dialog is open; the answer must then neither start a sign-in nor
    // reach the callback.
    service.reset();
    Answer(1);
    EXPECT_TRUE(client->signIns.empty());
    EXPECT_TRUE(results.empty());

    service = std::make_unique<GooglePlayService>(client);
    service->Initialize(false, false, true, Recorder("b"));
    service.reset();
    // True shows that the client still held the sign-in and did complete it; the completion found
    // no adapter to act on.
    EXPECT_TRUE(client->FinishSignIn(true));
    EXPECT_TRUE(results.empty());
}

TEST_F(GooglePlayServiceTest, AchievementProgressGoesToTheClientWidened) {
    bool got = false;
    service->UnlockAchievement("quadrelle.first_win", 37.5f, [&](bool ok) { got = ok; });
    service->UnlockAchievement("quadrelle.perfect_solve", 100.f, nullptr);
    ASSERT_EQ(client->reports.size(), 2u);
    EXPECT_EQ(client->reports[0].id, "quadrelle.first_win");
    // 37.5 is exact as a float, so widening it to double loses nothing and the comparison can be
    // strict.
    EXPECT_DOUBLE_EQ(client->reports[0].progress, 37.5);
    EXPECT_TRUE(client->reports[0].hasCallback);
    // Set without any Finish call: this client answers a report within the call itself.
    EXPECT_TRUE(got);
    EXPECT_FALSE(client->reports[1].hasCallback);
}

TEST_F(GooglePlayServiceTest, SavedGamesRoundTripThroughTheClient) {
    std::optional<bool> set;
    service->SetSave("slot1", "abc", 1234.5f, [&](bool ok) { set = ok; });
    // A save takes two steps, an open and then a commit; this finishes both.
    client->FinishAll();
    ASSERT_EQ(set, true);
    ASSERT_EQ(client->opens.size(), 1u);
    EXPECT_EQ(client->opens[0].filename, "slot1");
    EXPECT_EQ(client->opens[0].dataSource, GameServiceClient::DataSource::ReadCacheOrNetwork);
    EXPECT_EQ(client->opens[0].strategy, GameServiceClient::ConflictResolutionStrategy::UseLongestPlaytime);
    ASSERT_EQ(client->commits.size(), 1u);
    EXPECT_EQ(client->commits[0].text, "abc");
    EXPECT_DOUBLE_EQ(client->commits[0].update.PlayedTimeMs, 1234.5);
    // Finding the prefix at position 0 means the description starts with it. The next check
    // requires something after it, without fixing what that is.
    EXPECT_EQ(client->commits[0].update.Description.rfind(GooglePlayService::kSaveDescription, 0), 0u);
    EXPECT_GT(client->commits[0].update.Description.size(), std::string(GooglePlayService::kSaveDescription).size());

    // Set by hand, so the load below does not depend on the client keeping what was committed
    // above.
    client->storedText = "abc";
    client->storedTime = 1234.5;
    LoadResult loaded;
    service->LoadSave("slot1", loaded.Catch());
    client->FinishAll();
    EXPECT_EQ(loaded.text, "abc");
    EXPECT_DOUBLE_EQ(loaded.time, 1234.5);
    EXPECT_EQ(DialogCount(), 0u);
}

TEST_F(GooglePlayServiceTest, SavedGameFailures) {
    // Which step fails, and what each operation then delivers and shows.
    struct Case {
        // A load opens and reads, a save opens and commits. So a failed read leaves the save true,
        // a failed commit leaves the load whole, and a failed open breaks both.
        const char* name;
        int open, read, commit;
        bool loadMessage;  // LoadSave shows "openSaveError"
        bool setResult;
    } cases[] = {
        {"open fails", RequestStatus::Timeout, RequestStatus::Success, RequestStatus::Success, true, false},
        {"read fails", RequestStatus::Success, RequestStatus::InternalError, RequestStatus::Success, true, true},
        {"commit fails", RequestStatus::Success, RequestStatus::Success, RequestStatus::AuthenticationError, false,
         false},
        {"bad input", RequestStatus::BadInput, RequestStatus::Success, RequestStatus::Success, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client->openStatus = c.open;
        client->readStatus = c.read;
        client->commitStatus = c.commit;
        client->storedText = "kept";
        client->storedTime = 99;

        size_t dialogs = DialogCount();
        LoadResult loaded;
        service->LoadSave("slot", loaded.Catch());
        client->FinishAll();
        if (c.loadMessage) {
            EXPECT_EQ(loaded.text, std::nullopt);
            EXPECT_EQ(loaded.time, 0.0);
            ASSERT_EQ(DialogCount(), dialogs + 1);
            const auto& d = *h.DialogsAsked().back();
            EXPECT_EQ(d.kind, engine::DialogKind::Message);
            EXPECT_EQ(d.title, "");
            EXPECT_EQ(d.message, "<openSaveError>");
        } else {
            EXPECT_EQ(loaded.text, "kept");
            EXPECT_EQ(DialogCount(), dialogs);
        }

        dialogs = DialogCount();
        std::optional<bool> set;
        service->SetSave("slot", "new", 5.f, [&](bool ok) { set = ok; });
        client->FinishAll();
        // An empty optional equals neither true nor false, so this also proves that the callback
        // ran.
        EXPECT_EQ(set, c.setResult);
        // A failed save is told only through its callback; unlike a failed load it shows no
        // message.
        EXPECT_EQ(DialogCount(), dialogs);
    }
}

TEST_F(GooglePlayServiceTest, SavedGamesNeedACallback) {
    EXPECT_THROW(service->LoadSave("slot", nullptr), std::invalid_argument);
    EXPECT_THROW(service->SetSave("slot", "x", 0.f, nullptr), std::invalid_argument);
    // The missing callback is refused before the client is asked to open anything.
    EXPECT_TRUE(client->opens.empty());
}

}  // namespace
