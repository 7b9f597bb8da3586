/*
 * Checks the contract between the dialog calls and their answers, with no window involved. A
 * dialog is asked for and then answered by a script, by the harness or by a direct Post. The
 * answer only reaches the callback when a later frame is stepped, so the tests look both before
 * and after that step. Further tests cover a second answer, a callback that throws, an owner that
 * is destroyed first, and the store page of the rate prompt.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/dialogs/HeadlessDialogs.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

class DialogsTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
};

// Asks a question from its update, once.
class Asker : public Component {
public:
    std::vector<std::pair<int, std::uint64_t>> answers;  // result, frame
    // Doubles as the "already asked" flag: 0 means not yet, so a test can silence an Asker by
    // setting it to 1.
    std::uint64_t askedFrame = 0;

protected:
    void OnUpdate() override {
        if (askedFrame) return;
        askedFrame = World::Current().FrameCount();
        // The callback holds a bare `this` and is bound to no owner, so the Asker has to live
        // until the answer has come.
        Dialogs::ShowQuestion("", "Quit?", "Yes", "No", [this](int r) {
            answers.push_back({r, World::Current().FrameCount()});
        });
    }
};

TEST_F(DialogsTest, AnswerArrivesInALaterFrameEvenWhenScriptedAhead) {
    // The answer is ready before the question exists, the case in which a callback could most
    // easily run too early, inside ShowQuestion itself.
    h.ScriptDialogAnswer(1);
    auto* asker = GameObject::Create("Menu")->AddComponent<Asker>();
    // Stops after the frame in which the question was asked, so that the next check sees the state
    // before the answer is delivered. The limit of three keeps a failure from looping forever.
    for (int i = 0; i < 3 && !asker->askedFrame; ++i) h.Step();
    ASSERT_NE(asker->askedFrame, 0u);
    EXPECT_TRUE(asker->answers.empty());  // not in the frame it was asked
    h.Step();
    ASSERT_EQ(asker->answers.size(), 1u);
    EXPECT_EQ(asker->answers[0].first, 1);
    EXPECT_GT(asker->answers[0].second, asker->askedFrame);

    ASSERT_EQ(h.DialogsAsked().size(), 1u);
    // The harness's record of the dialog can still be read after it was answered, with its texts
    // and its result.
    auto& d = *h.DialogsAsked()[0];
    EXPECT_EQ(d.kind, DialogKind::Question);
    EXPECT_EQ(d.message, "Quit?");
    EXPECT_EQ(d.buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(d.Result(), 1);
}

TEST_F(DialogsTest, UnscriptedDialogWaitsForTheTestToAnswer) {
    std::vector<RateResult> results;
    auto d = Dialogs::ShowRatePrompt("Rate", "Rate us?", "Rate", "Later", "No", "123", "market://x",
                                     [&](RateResult r) { results.push_back(r); });
    h.Step(5);
    EXPECT_TRUE(d->IsOpen());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(d->googleUrl, "market://x");
    EXPECT_TRUE(h.AnswerDialog(static_cast<int>(RateResult::RemindLater)));
    // Answering settles the dialog, but the callback waits for the next step.
    EXPECT_TRUE(results.empty());
    h.Step();
    EXPECT_EQ(results, std::vector<RateResult>{RateResult::RemindLater});
    EXPECT_FALSE(h.AnswerDialog(0));  // none open any more
}

TEST_F(DialogsTest, OnlyTheRateButtonOfARatePromptOpensTheStorePage) {
    const RateResult results[] = {RateResult::Rated, RateResult::RemindLater, RateResult::Declined, RateResult::Closed};
    for (RateResult r : results) {
        Dialogs::ShowRatePrompt("Rate", "Rate us?", "Rate", "Later", "No", "123", "market://x");
        h.Step();
        // Each prompt is answered before the next one is shown, so the answer cannot go to another
        // dialog.
        EXPECT_TRUE(h.AnswerDialog(static_cast<int>(r)));
        h.Step();
    }
    Dialogs::ShowQuestion("Quit?", "", "Yes", "No");  // a first answer of another kind opens nothing
    h.Step();
    h.AnswerDialog(0);
    h.Step();
    // Four prompts and one question leave a single opened address, the one from the Rated answer.
    EXPECT_EQ(Platform::OpenedURLs(), std::vector<std::string>{"market://x"});
}

TEST_F(DialogsTest, CompletionRunsOnceAndMayReplaceItself) {
    int first = 0, replaced = 0;
    auto d = Dialogs::ShowMessage("Error", "Could not sign in");
    // The callback holds a raw pointer because a shared one would make the dialog own itself
    // through its own callback. It replaces the callback while running and then still uses its
    // captures for `++first`, so whoever calls it must keep the running function alive apart from
    // the member.
    d->onComplete = [&, raw = d.get()](int) {
        raw->onComplete = [&](int) { ++replaced; };
        ++first;
    };
    Dialogs::Post(d, 0);
    Dialogs::Post(d, 0);  // a second answer to the same dialog is dropped
    h.Step(3);
    EXPECT_EQ(first, 1);
    // The replacement must not receive the second Post, nor be run for the first.
    EXPECT_EQ(replaced, 0);
}

TEST_F(DialogsTest, FailingCompletionIsLogged) {
    h.ScriptDialogAnswer(0);
    Dialogs::ShowQuestion("t", "m", "a", "b", [](int) { throw std::runtime_error("handler broke"); });
    h.Step(2);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "handler broke"));
}

TEST_F(DialogsTest, AnswerBoundToAnOwnerIsSkippedOnceTheOwnerIsGone) {
    auto* menu = GameObject::Create("Menu")->AddComponent<Asker>();
    auto* other = GameObject::Create("Other")->AddComponent<Asker>();
    menu->askedFrame = other->askedFrame = 1;  // they ask nothing by themselves
    // The callback writes through `menu`, which is destroyed below. Only the owner passed as the
    // first argument keeps it from running on a dead component.
    auto gone = Dialogs::ShowQuestion(*menu, "", "Quit?", "Yes", "No", [menu](int r) {
        menu->answers.push_back({r, 0});
    });
    Dialogs::ShowMessage(*other, "", "Saved", "OK", [other](int r) { other->answers.push_back({r, 0}); });
    DestroyImmediate(&menu->gameObject());
    // With two dialogs open the first answer goes to the one asked first: its result of 1 is
    // checked below, and the 0 goes to the other.
    h.AnswerDialog(1);
    h.AnswerDialog(0);
    h.Step(2);
    // Only the callback is skipped. The dialog itself still closes and keeps its result.
    EXPECT_FALSE(gone->IsOpen());
    EXPECT_EQ(gone->Result(), 1);
    EXPECT_EQ(other->answers.size(), 1u);
}

}  // namespace
