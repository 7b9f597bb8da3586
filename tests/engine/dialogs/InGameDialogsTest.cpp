/*
 * Checks the dialogs that the game draws itself: each question becomes a window over the running
 * screen, answered by taps or keys. The fixture installs that backend and then loads a screen
 * whose button and key counters show whatever leaks through to it. Tests find the window and its
 * parts by name, send real input, step frames, and compare the answer with those counters. They
 * also cover several questions at once, a screen or owner that goes away, and a window destroyed
 * while its question is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/dialogs/InGameDialogs.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// What the screen beneath sees: clicks on its full-screen button, key
// presses and releases, presses of any kind.
class Beneath : public Component {
public:
    int clicks = 0, backDowns = 0, backUps = 0, confirms = 0, anyDowns = 0;

protected:
    void OnUpdate() override {
        // The queries give true or false, so each line adds 1 for a frame in which its key
        // changed.
        backDowns += Input::GetBackKeyDown();
        backUps += Input::GetBackKeyUp();
        confirms += Input::GetConfirmKeyDown();
        anyDowns += Input::AnyDown();
    }
};

class InGameDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("DialogScreen", [this](Scene&) { MakeScreen(); });
        SceneManager::Register("DialogOther", [](Scene&) {});
        // Done before the first question is asked, so that each test's dialogs are shown by this
        // backend.
        h.world().GetDialogs().InstallBackend(std::make_unique<InGameDialogs>());
        h.LoadScene("DialogScreen");
        h.WaitUntilTouchable();
    }
    void MakeScreen() {
        auto* canvas = GameObject::CreateUI("Screen");
        canvas->AddComponent<Canvas>();
        auto* plate = GameObject::CreateUI("Under", &canvas->transform());
        plate->rectTransform()->SetSizeDelta({720, 1280});
        plate->AddComponent<Image>()->raycastTarget = true;
        // The handler reads `beneath` when a click comes, not when it is subscribed, so it may be
        // set on the line after. The pointer is stale once this scene has gone, and no test may
        // read the counters after loading another.
        plate->AddComponent<Button>()->onClick.Subscribe([this] { ++beneath->clicks; });
        beneath = plate->AddComponent<Beneath>();
    }
    // Looked up anew on each call, because windows come and go between frames. Keep no pointer
    // from it across a step.
    GameObject* Window() { return GameObject::Find("DialogWindow"); }
    GameObject* ButtonOf(int i) {
        GameObject* w = Window();
        if (!w) return nullptr;
        GameObject* found = nullptr;
        w->VisitTree([&](GameObject& o) {
            // The visit goes on after a match, so the test for `found` keeps the first one.
            if (!found && o.Name() == "Button" + std::to_string(i)) found = &o;
        });
        return found;
    }
    std::string TextOf(const std::string& name) {
        std::string out;
        if (GameObject* w = Window())
            w->VisitTree([&](GameObject& o) {
                // Gives an empty string when there is no window, no such object or no Text on it.
                // If several objects match, the last one visited wins.
                if (o.Name() == name)
                    if (auto* t = o.GetComponent<Text>()) out = t->text;
            });
        return out;
    }
    // Press and release fall in separate frames, so the update beneath has a chance to see each.
    // One call costs two frames, enough for an answer to arrive. The parameter's type needs its
    // namespace because this function hides the name Key within the class.
    void Key(engine::Key key) {
        Input::Get().KeyDown(key);
        h.Step();
        Input::Get().KeyUp(key);
        h.Step();
    }

    engine::testing::Harness h;
    Beneath* beneath = nullptr;
};

TEST_F(InGameDialogsTest, AQuestionIsAWindowWhoseButtonsAnswerAndTheScreenBeneathGetsNothing) {
    std::vector<int> answers;
    Dialogs::ShowQuestion("Quit?", "Do you want to leave the game?", "Yes", "No", [&](int r) { answers.push_back(r); });
    h.Step();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(TextOf("Title"), "Quit?");
    EXPECT_EQ(TextOf("Message"), "Do you want to leave the game?");

    // A press beside the window lands on the dimmed screen, not on the button beneath.
    h.TapScreen({20, 20});
    h.Step();
    EXPECT_EQ(beneath->clicks, 0);
    // The tap beside the window does not count as an answer either: the question stays open.
    EXPECT_TRUE(answers.empty());

    ASSERT_NE(ButtonOf(1), nullptr);
    // Kept as a position because the button no longer exists after the first tap, and the second
    // tap has to hit the same spot.
    const Vector2 no = engine::testing::Harness::ScreenCenterOf(*ButtonOf(1));
    h.TapScreen(no);
    h.Step();
    // Answers are button indices: "Yes" is 0 and "No" is 1.
    EXPECT_EQ(answers, (std::vector<int>{1}));
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(beneath->clicks, 0);
    EXPECT_EQ(beneath->anyDowns, 0) << "presses on the window are the window's";

    // The second click of a double click on the answer lands nowhere.
    h.TapScreen(no);
    h.Step();
    EXPECT_EQ(beneath->clicks, 0);
}

TEST_F(InGameDialogsTest, TheKeysAnswerAndTheScreenBeneathNeverSeesThem) {
    // Each row is one dialog, one key and the number its callback must get. The key's meaning
    // depends on the kind: Back answers 1 to a question but 0 to a notice, which has only the one
    // button.
    struct Case {
        const char* name;
        engine::Key key;
        DialogKind kind;
        int expected;
    } cases[] = {
        {"back on a question says no", engine::Key::Back, DialogKind::Question, 1},
        {"confirm on a question says yes", engine::Key::Confirm, DialogKind::Question, 0},
        {"back closes a notice", engine::Key::Back, DialogKind::Message, 0},
        {"back closes a rate prompt", engine::Key::Back, DialogKind::Rate, static_cast<int>(RateResult::Closed)},
        {"confirm rates", engine::Key::Confirm, DialogKind::Rate, static_cast<int>(RateResult::Rated)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Not a possible answer, so a callback that never ran shows up as a mismatch.
        int result = -1;
        auto store = [&](int r) { result = r; };
        switch (c.kind) {
            case DialogKind::Question: Dialogs::ShowQuestion("", "Leave?", "Yes", "No", store); break;
            case DialogKind::Message: Dialogs::ShowMessage("", "Not saved", "OK", store); break;
            case DialogKind::Rate:
                // The rate prompt hands over its own enum, so it cannot share `store` and converts
                // the result itself.
                Dialogs::ShowRatePrompt("Rate", "Like it?", "Rate", "Later", "No, thanks", "", "",
                                        [&](RateResult r) { result = static_cast<int>(r); });
                break;
        }
        h.Step();
        ASSERT_NE(Window(), nullptr);
        Key(c.key);
        EXPECT_EQ(result, c.expected);
        h.Step();
        EXPECT_EQ(Window(), nullptr);
    }
    // The counts only grow, so a sum of 0 means that each of them is 0 over all five rows.
    EXPECT_EQ(beneath->backDowns + beneath->backUps + beneath->confirms, 0);

    // With no window up the keys are the screen's again.
    Key(engine::Key::Back);
    // This proves that the zeros above were not due to a counter that never works.
    EXPECT_EQ(beneath->backDowns, 1);
    EXPECT_EQ(beneath->backUps, 1);
}

TEST_F(InGameDialogsTest, ArrowsMoveBetweenItsButtonsAndEnterAnswersTheFocusedOne) {
    std::vector<std::string> answered;
    // Both questions are open at once, and the text in front of the number tells which one was
    // answered.
    Dialogs::ShowQuestion("", "first", "Yes", "No", [&](int r) { answered.push_back("first " + std::to_string(r)); });
    Dialogs::ShowQuestion("", "second", "Yes", "No", [&](int r) { answered.push_back("second " + std::to_string(r)); });
    h.Step();
    Key(engine::Key::Down);  // the focus starts on the window's first button, not on the screen beneath
    // The first Down puts the focus on button 0 and this one moves it to button 1, so Enter
    // answers "No". Without the focus, Enter would have meant "Yes".
    Key(engine::Key::Down);
    Key(engine::Key::Confirm);
    h.Step();
    // The second window did not take that Enter as its own.
    EXPECT_EQ(answered, (std::vector<std::string>{"first 1"}));
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(TextOf("Message"), "second");
    // The focus went with the first window: Enter is the window's confirm key again.
    Key(engine::Key::Confirm);
    h.Step();
    // "second 0" is the unfocused Enter. Had the focus on button 1 carried over, the answer would
    // have been 1.
    EXPECT_EQ(answered, (std::vector<std::string>{"first 1", "second 0"}));
    EXPECT_EQ(beneath->clicks, 0);
    EXPECT_EQ(beneath->confirms, 0);
}

TEST_F(InGameDialogsTest, TheyShowOneAtATimeInTheOrderAsked) {
    std::vector<std::string> answered;
    Dialogs::ShowMessage("", "first", "OK", [&](int) { answered.push_back("first"); });
    Dialogs::ShowQuestion("", "second", "Yes", "No", [&](int) { answered.push_back("second"); });
    h.Step();
    // The second question is already asked but must wait, so only the first one's text is found.
    EXPECT_EQ(TextOf("Message"), "first");
    h.Click(*ButtonOf(0));
    h.Step();
    EXPECT_EQ(answered, (std::vector<std::string>{"first"}));
    // The next window comes up by itself once the first has been answered, with no further call
    // from the test.
    EXPECT_EQ(TextOf("Message"), "second");
    h.StepSeconds(0.5f);
    h.Click(*ButtonOf(0));
    h.Step();
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(InGameDialogsTest, AWindowOutlivesTheScreenThatAskedAndItsOwner) {
    // The asker goes with its screen: the window stays until answered, and
    // its answer reaches nobody.
    auto* asker = GameObject::Create("Asker")->AddComponent<Beneath>();
    int result = -1;
    // The asker is passed as owner and lives in the scene that is about to be replaced, while
    // `result` belongs to the test and can be checked afterwards.
    Dialogs::ShowQuestion(*asker, "", "Leave?", "Yes", "No", [&](int r) { result = r; });
    h.Step();
    h.LoadScene("DialogOther");
    h.Step(3);
    // Loading the other scene destroyed the asker, yet the window is still up, so it does not
    // belong to the scene it was asked from.
    ASSERT_NE(Window(), nullptr);
    h.StepSeconds(0.5f);
    h.Click(*ButtonOf(0));
    h.Step();
    // Still the starting value: the click closed the window, but the callback was dropped with its
    // owner.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(InGameDialogsTest, ADestroyedWindowIsMadeAgainWhileItsQuestionIsOpen) {
    int result = -1;
    Dialogs::ShowQuestion("", "Leave?", "Yes", "No", [&](int r) { result = r; });
    h.Step();
    ASSERT_NE(Window(), nullptr);
    // Takes away only the object on screen. The question itself has not been answered, so the
    // backend has to show it again.
    DestroyImmediate(Window());
    h.Step();
    ASSERT_NE(Window(), nullptr);
    Key(engine::Key::Confirm);
    // The new window stands for the same question: Enter on it reaches the original callback with
    // 0, "Yes".
    EXPECT_EQ(result, 0);
}

}  // namespace
