// The level-select screen's controller and timeline on the real screen:
// the unlock mark, the back key, the sound toggle and choosing worlds.
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/select/UnlockPopup.h"
#include "tests/game/select/SelectFixture.h"

namespace select_test {
namespace {

using engine::LogLevel;

// Drives the real level select through clicks, wheel turns, drags and frames, then checks button
// triggers, the committed save, the log and the mixer. The stored unlockWorld value decides how
// the screen opens, so tests write it before Start; "-1" gives a plain visit with neither the
// first-visit opening nor the popup. Choosing a world starts a glide, and the timeline waits for
// its arrival and a settling second before a drag by hand may close the world's popup. Steps and
// waits between actions therefore matter as much as the actions.
TEST_F(SelectTest, AFirstVisitResetsTheMarkAndOpensTheFirstWorldAtTheEndOfTheFirstFrame) {
    Open();
    EXPECT_EQ(WorldButton(0).TriggerCount("In"), 0);
    h.Step();
    EXPECT_TRUE(CommittedHas("unlockWorld", "-1")) << Committed();
    EXPECT_FALSE(UnlockPopup()) << "a first visit has no popup";
    EXPECT_EQ(WorldButton(0).TriggerCount("In"), 1);
    EXPECT_EQ(Timeline()->LastButton(), &WorldButton(0));
    ASSERT_TRUE(PopUp()->ActiveSelf());
    EXPECT_EQ(Timeline()->PopUpText->text, "World 1 · Meadow");
    EXPECT_NEAR(Timeline()->PopUpAnchor->Position().x, WorldButton(0).transform().Position().x, 0.01f);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
}

TEST_F(SelectTest, TheWheelScrollsTheMapAndStopsAGlideButNotUnderTheUnlockPopup) {
    Start();
    // The opening glide has to end first, or it would move the map by itself and spoil the
    // positions compared below.
    WaitForTheGlide();
    auto* content = Map()->content.Get();
    ASSERT_NE(content, nullptr);
    const engine::Vector2 over = engine::testing::Harness::ScreenCenterOf(Map()->gameObject());
    const float before = Map()->verticalNormalizedPosition();
    // Away from the player: the map shows what lies above (the later worlds).
    h.WheelScreen(over, {0, 3});
    const float up = Map()->verticalNormalizedPosition();
    EXPECT_GT(up, before);
    // A smaller turn back than the three notches up; position 0 is the map's bottom, and the map
    // may not go below it.
    h.WheelScreen(over, {0, -1});
    EXPECT_LT(Map()->verticalNormalizedPosition(), up);
    EXPECT_GE(Map()->verticalNormalizedPosition(), 0.f);
    // A glide to a world stops where the wheel takes over.
    Extender()->ScrollVertical(content->LocalPosition().y - 3000, 2.f);
    h.Step(3);
    // Makes sure that the two-second glide is still under way after three frames; without this,
    // the later check that it stopped could pass for a glide that never ran.
    ASSERT_TRUE(Extender()->IsGliding());
    h.WheelScreen(over, {0, 1});
    EXPECT_FALSE(Extender()->IsGliding());
    // While the unlock popup is up the map does not scroll (its scrolling is off).
    Manager()->scrollRect->vertical = false;
    const float y = content->LocalPosition().y;
    h.WheelScreen(over, {0, 2});
    EXPECT_FLOAT_EQ(content->LocalPosition().y, y);
}

TEST_F(SelectTest, APendingWorldIsCelebratedWithThePopupAndItsButtonOpensTheWorld) {
    struct Case {
        const char* stored;
        bool popup;
        int opens;  // the timeline world chosen by the popup's button, -1 for none
    };
    // A stored world n belongs to the timeline button at index n - 1, so "2" opens index 1. "200"
    // still gets its popup, but no button matches it and none may open.
    const Case cases[] = {{"2", true, 1}, {"1", true, 0}, {"200", true, -1}, {"-1", false, -1}, {"0", false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SaveManager::Instance().SaveVariable(c.stored, "unlockWorld");
        Start();
        // The mark is used up as the popup appears, before its button is pressed, so leaving the
        // screen early does not celebrate the same world again.
        EXPECT_EQ(SaveManager::Instance().LoadVariable("unlockWorld"), c.popup ? "-1" : c.stored)
            << "0 or less is left as it is";
        EXPECT_EQ(static_cast<bool>(UnlockPopup()), c.popup);
        h.Step(3);
        EXPECT_EQ(WorldButton(0).TriggerCount("In") + WorldButton(1).TriggerCount("In"), 0)
            << "nothing opens by itself";
        // Without a popup there is no button to press, and the map must have stayed scrollable.
        if (!c.popup) {
            EXPECT_TRUE(Map()->vertical);
            continue;
        }
        EXPECT_TRUE(CommittedHas("unlockWorld", "-1"));
        EXPECT_FALSE(Map()->vertical) << "the map stays still while the popup is up";
        h.Click(UnlockPopup()->GetComponentInChildren<engine::Button>()->gameObject());
        // Scrolling returns with the click itself, before another frame; the popup object is given
        // two more frames to go.
        EXPECT_TRUE(Map()->vertical);
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(WorldButton(static_cast<size_t>(k)).TriggerCount("In"), k == c.opens ? 1 : 0) << "world " << k;
        h.Step(2);
        EXPECT_FALSE(UnlockPopup()) << "the popup closes itself";
    }
}

// The window that celebrates a new world opens over that world: "Let's go!"
// leaves the map where it already is.
TEST_F(SelectTest, ANewWorldsWindowOpensOverThatWorld) {
    // World 2 must really be open, not only marked, for its button to answer; the progress is
    // therefore set up before the screen starts.
    FinishWorldOne();
    LevelManager::LevelProgress().SetUnlockLevel(Level("2-1"));
    SaveManager::Instance().SaveVariable("2", "unlockWorld");
    Start();
    h.Step(2);
    WaitForTheGlide();
    ASSERT_TRUE(UnlockPopup());
    // Measured only after the opening glide has ended, so any later difference comes from the
    // button.
    const float behind = Map()->content->LocalPosition().y;
    h.Click(UnlockPopup()->GetComponentInChildren<engine::Button>()->gameObject());
    // One frame lets a glide started by the click get going before the wait for its end.
    h.Step();
    WaitForTheGlide();
    EXPECT_NEAR(Map()->content->LocalPosition().y, behind, 2.f) << "the map glided from elsewhere to world 2";
    EXPECT_EQ(WorldButton(1).TriggerCount("In"), 1);
}

// An edited save may name a world the map does not have: the popup still
// shows, without a text key in place of the world's name.
TEST_F(SelectTest, AMarkForAWorldTheMapLacksShowsThePopupWithoutAName) {
    SaveManager::Instance().SaveVariable("9", "unlockWorld");
    Start();
    ASSERT_TRUE(UnlockPopup());
    auto* popup = UnlockPopup()->GetComponent<::UnlockPopup>();
    // The text stays blank and the title stands alone, so the player never sees an unresolved key.
    EXPECT_EQ(popup->Message->text, "");
    EXPECT_EQ(popup->Title->text, "New world open!");
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "world 9"));
    EXPECT_TRUE(CommittedHas("unlockWorld", "-1"));
}

TEST_F(SelectTest, AnUnlockMarkThatIsNotANumberIsResetWithAWarning) {
    // The leading digit matters: a lenient parse would read 3 and celebrate world 3, whereas the
    // whole text has to be a number.
    SaveManager::Instance().SaveVariable("3x", "unlockWorld");
    Start();
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "'3x' is not a number"));
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
    EXPECT_FALSE(UnlockPopup());
    EXPECT_TRUE(CommittedHas("unlockWorld", "-1"));
    EXPECT_TRUE(Map()->vertical);
}

TEST_F(SelectTest, TheBackKeyLeavesForTheMenuOnReleaseWithoutCommitting) {
    SaveManager::Instance().SaveVariable("-1", "unlockWorld");
    Start();
    // Written after the screen has opened, so the value can reach the committed save only through
    // a commit made while leaving. Its absence at the end is the proof that none was made.
    SaveManager::Instance().SaveVariable("1", "probe");  // in memory only
    engine::Input::Get().KeyDown(engine::Key::Back);
    h.Step(5);
    // No current level counts as an empty name, so the check also holds when nothing has been
    // chosen yet.
    EXPECT_NE(LevelManager::CurrentLevel() ? LevelManager::CurrentLevel()->Name() : "", "Menu") << "held: nothing";
    engine::Input::Get().KeyUp(engine::Key::Back);
    h.Step();
    ASSERT_TRUE(LevelManager::CurrentLevel());
    EXPECT_EQ(LevelManager::CurrentLevel()->ID(), "6867fb6f-74fc-4221-9d04-fe32682be65c");
    EXPECT_EQ(Committed().find("probe"), std::string::npos) << "no commit on the way out";
}

TEST_F(SelectTest, TheSoundToggleMutesTheButtonsAndTheTimelinesClick) {
    SaveManager::Instance().SaveVariable("-1", "unlockWorld");
    Start();
    auto* toggle = Manager()->AudioButton.Get();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(Manager()->LayoutAudio->mute());
    h.Click(toggle->gameObject());
    EXPECT_FALSE(GameManager::IsAudioEnabled());
    // The preference is kept as text, so the stored word itself is compared.
    EXPECT_EQ(engine::Prefs::GetString(GameManager::kAudioPreference), "False");
    EXPECT_TRUE(Manager()->LayoutAudio->mute());
    // Drops whatever the toggle's own click may have started, so the list holds only sounds from
    // choosing a world.
    h.Mixer().Clear();
    ClickWorld(0);
    EXPECT_TRUE(h.Mixer().Starts().empty()) << "no click while sound is off";
    EXPECT_EQ(WorldButton(0).TriggerCount("In"), 1);

    // The next visit starts with the toggle off and the buttons muted.
    SaveManager::Instance().SaveVariable("2", "unlockWorld");
    // The mark stored just above brings up the popup on this visit, so that its own audio source
    // can be checked for the muted state too.
    Start();
    EXPECT_FALSE(Manager()->AudioButton->isOn());
    EXPECT_TRUE(Manager()->LayoutAudio->mute());
    EXPECT_TRUE(UnlockPopup()->GetComponent<engine::AudioSource>()->mute());
}

TEST_F(SelectTest, ALockedWorldsButtonDoesNotRespondAndHidesItsMark) {
    SaveManager::Instance().SaveVariable("-1", "unlockWorld");
    Start();
    auto& locked = WorldButton(1).gameObject();
    EXPECT_FALSE(locked.GetComponent<engine::Button>()->interactable());
    // The mark is the button's child at index 1; at() throws if the button's children are ever
    // fewer, rather than reading past the end.
    EXPECT_FALSE(locked.Children().at(1)->ActiveSelf());
    EXPECT_TRUE(WorldButton(0).gameObject().Children().at(1)->ActiveSelf());
    ClickWorld(1);
    EXPECT_EQ(WorldButton(1).TriggerCount("In"), 0);
    EXPECT_FALSE(PopUp()->ActiveSelf());
}

TEST_F(SelectTest, ChoosingAWorldGlidesToItAndAHandMovementAfterwardsClosesThePopup) {
    FinishWorldOne();
    SaveManager::Instance().SaveVariable("-1", "unlockWorld");
    Start();
    h.StepSeconds(2);
    // World 1 is complete: its first level; world 2: the last unlocked level.
    EXPECT_EQ(Timeline()->WorldsPropertie[0].DesiredPosition.Get(), ButtonOf("1-1")->gameObject().rectTransform());
    // With world 1 finished, 2-1 is the last unlocked level, so the two worlds cover both rules
    // for choosing a target.
    EXPECT_EQ(Timeline()->WorldsPropertie[1].DesiredPosition.Get(), ButtonOf("2-1")->gameObject().rectTransform());

    ClickWorld(0);
    EXPECT_TRUE(Timeline()->WaitingForGlide());
    WaitForTheGlide();
    EXPECT_FALSE(Extender()->IsGliding());
    EXPECT_FLOAT_EQ(Map()->verticalNormalizedPosition(), 0.f) << "1-1 is at the map's bottom: clamped there";
    // Lets the settling second run out, so the next choice starts from a timeline at rest.
    h.StepSeconds(1.1f);  // its settling second is over
    ClickWorld(1);
    EXPECT_EQ(WorldButton(0).TriggerCount("Out"), 1);
    EXPECT_EQ(WorldButton(1).TriggerCount("In"), 1);
    WaitForTheGlide();
    ASSERT_FALSE(Extender()->IsGliding());
    // Converted into the map's own space, so the height is measured from the map's middle and not
    // from the scene's origin.
    engine::Vector3 inView = Map()->transform().InverseTransformPoint(ButtonOf("2-1")->transform().Position());
    EXPECT_NEAR(inView.y, TimeLineUI::kRestAboveMiddle, 1) << "2-1 came to rest above the middle of the map";
    // The popup leaves the level below the chosen one in sight.
    engine::Vector3 c[4], p[4];
    ButtonOf("1-14")->gameObject().rectTransform()->GetWorldCorners(c);
    PopUp()->transform().Find("Body")->gameObject().rectTransform()->GetWorldCorners(p);
    // The button's corner 0 gives its lower edge and the popup's corner 1 its upper edge; the
    // first must be higher for the two not to overlap.
    EXPECT_GT(c[0].y, p[1].y) << "the popup covers world 1's last level";
    EXPECT_TRUE(Timeline()->WaitingForGlide()) << "a second of settling after the arrival";
    // A drag during the settling second is not the player's.
    h.DragScreen({360, 700}, {360, 760}, 0.1f);
    EXPECT_TRUE(PopUp()->ActiveSelf());
    h.StepSeconds(1.1f);
    EXPECT_FALSE(Timeline()->WaitingForGlide());
    float before = Map()->content->LocalPosition().y;
    h.DragScreen({360, 700}, {360, 760}, 0.1f);
    // The finger goes from 700 to 760, so the content has to move by the same 60, within 1.
    EXPECT_NEAR(Map()->content->LocalPosition().y - before, 60, 1) << "the map follows the finger";
    EXPECT_FALSE(PopUp()->ActiveSelf());
    EXPECT_GE(WorldButton(1).TriggerCount("Out"), 1);
    // Closing the popup by hand keeps the last chosen button remembered.
    EXPECT_EQ(Timeline()->LastButton(), &WorldButton(1));
}

TEST_F(SelectTest, AGlideThatNeverArrivesLeavesTheTimelineWaitingUntilALaterOneArrives) {
    FinishWorldOne();
    SaveManager::Instance().SaveVariable("-1", "unlockWorld");
    Start();
    h.StepSeconds(2);
    ClickWorld(1);  // glides up to 2-1
    h.Step(2);
    h.DragScreen({360, 700}, {360, 640}, 0.1f);  // grabbed mid-glide: no arrival
    EXPECT_FALSE(Extender()->IsGliding());
    // The interrupted glide never reported an arrival, so the timeline's subscription is still
    // there.
    EXPECT_EQ(Extender()->TweeningFinish.SubscriberCount(), 1u);
    h.StepSeconds(2);
    // Two seconds are longer than the settling second, so the waiting seen here comes from the
    // missing arrival.
    EXPECT_TRUE(Timeline()->WaitingForGlide());
    h.DragScreen({360, 700}, {360, 800}, 0.1f);
    EXPECT_TRUE(PopUp()->ActiveSelf()) << "hand movements are ignored";

    // Choosing again subscribes a second time; one arrival runs both.
    ClickWorld(0);
    // The subscription left by the broken glide and the new one are both held; the arrival runs
    // and removes both, which brings the count to 0.
    EXPECT_EQ(Extender()->TweeningFinish.SubscriberCount(), 2u);
    h.StepSeconds(1);
    EXPECT_EQ(Extender()->TweeningFinish.SubscriberCount(), 0u);
    h.StepSeconds(1.1f);
    EXPECT_FALSE(Timeline()->WaitingForGlide());
}

TEST_F(SelectTest, AWorldWithoutATargetShowsItsTextButStaysPutWithAWarning) {
    SaveManager::Instance().SaveVariable("-1", "unlockWorld");
    Start();
    h.StepSeconds(1);
    // Taken away once the screen is open, so that only the click has to cope with the missing
    // target.
    Timeline()->WorldsPropertie[0].DesiredPosition = nullptr;
    engine::Vector3 before = Map()->content->LocalPosition();
    // The argument is an index from 0, while the warning counts worlds from 1: index 0 is reported
    // as world 1.
    Timeline()->StartButtonClick(0);
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "world 1 (selectWorld1) has no level button to glide to"));
    EXPECT_TRUE(PopUp()->ActiveSelf());
    EXPECT_FALSE(Timeline()->WaitingForGlide()) << "otherwise the popup could never close by hand";
    h.Step(10);
    EXPECT_EQ(Map()->content->LocalPosition(), before);
    // One index past the timeline's worlds and one below zero; both must be turned away without an
    // error in the log.
    Timeline()->StartButtonClick(2);  // no such world
    Timeline()->StartButtonClick(-1);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace select_test
