#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        canvasObj = GameObject::CreateUI("UICanvas");
        canvas = canvasObj->AddComponent<Canvas>();
    }
    // A UI object with an image, size and position in canvas pixels.
    GameObject* Box(const std::string& name, Vector2 pos, Vector2 size, GameObject* parent = nullptr) {
        // Without a parent the box goes directly under the canvas. Boxes made later are then later
        // siblings, which is what the hit order depends on.
        auto* g = GameObject::CreateUI(name, &(parent ? parent : canvasObj)->transform());
        g->rectTransform()->SetSizeDelta(size);
        g->transform().SetLocalPosition(pos);
        g->AddComponent<Image>();
        return g;
    }
    // The canvas origin lies at screen point (360, 640) and one canvas pixel is one screen pixel,
    // so {10, 5} becomes (370, 645).
    static Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{360, 640}; }

    engine::testing::Harness h;
    GameObject* canvasObj;
    Canvas* canvas;
};

TEST_F(WidgetTest, ButtonClicksOnReleaseOverItOnlyWhileInteractable) {
    auto* obj = Box("Play", {0, 0}, {200, 80});
    auto* button = obj->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });

    h.PressScreen(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);  // not on the press
    EXPECT_EQ(obj->GetComponent<Image>()->tint, button->colors.pressedColor);
    // A different point from the press, but still inside: the button reaches 100 px to each side
    // and 40 px up and down.
    h.ReleaseScreen(Screen({10, 5}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(obj->GetComponent<Image>()->tint, button->colors.normalColor);

    // Pressed on it, released away from it: no click.
    h.PressScreen(Screen({0, 0}));
    h.ReleaseScreen(Screen({0, 300}));
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    // The tint has to change within the SetInteractable call, since no frame is stepped before it
    // is read.
    EXPECT_EQ(obj->GetComponent<Image>()->tint, button->colors.disabledColor);
    h.Click(*obj);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    h.Click(*obj);
    EXPECT_EQ(clicks, 2);

    // A disabled button or an inactive one does not click either.
    button->SetEnabled(false);
    h.Click(*obj);
    obj->SetActive(false);
    // Aimed at the spot on the screen rather than at the object, which is inactive by now.
    h.TapScreen(Screen({0, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, ClickReachesTheHandlerAboveTheGraphicHit) {
    auto* obj = Box("Level", {0, 0}, {200, 200});
    int clicks = 0;
    obj->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    // The label lies over the middle of the box and has no handler of its own, so a hit on it has
    // to climb to the Button on its parent.
    auto* label = GameObject::CreateUI("Label", &obj->transform());
    label->rectTransform()->SetSizeDelta({100, 40});
    label->AddComponent<Text>()->text = "1";
    h.Click(*label);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, HitTestingIsTopmostFirst) {
    auto* a = Box("A", {0, 0}, {100, 100});
    // A spans x from -50 to 50 and B from -30 to 70, so x = 10 lies in both and x = 60 in B alone.
    auto* b = Box("B", {20, 0}, {100, 100});
    auto* es = &EventSystem::Get();
    EXPECT_EQ(&es->Raycast(Screen({10, 0}))->gameObject(), b);  // later sibling on top
    a->transform().SetAsLastSibling();
    EXPECT_EQ(&es->Raycast(Screen({10, 0}))->gameObject(), a);
    EXPECT_EQ(&es->Raycast(Screen({60, 0}))->gameObject(), b);  // only b reaches there

    // A canvas with a higher sorting order is above, whatever the hierarchy says.
    auto* top = GameObject::CreateUI("Popup");
    // With order -1 the popup lies below the first canvas even though it was created later, so A
    // is still hit at the centre where C overlaps it.
    top->AddComponent<Canvas>()->sortingOrder = -1;
    auto* c = Box("C", {0, 0}, {50, 50}, top);
    EXPECT_EQ(&es->Raycast(Screen({0, 0}))->gameObject(), a);
    top->GetComponent<Canvas>()->sortingOrder = 5;
    EXPECT_EQ(&es->Raycast(Screen({0, 0}))->gameObject(), c);
    // At x = 10 all three boxes overlap. C comes first through its canvas's order, then A, which
    // was made the last sibling, and B ends the list.
    auto all = es->RaycastAll(Screen({10, 0}));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(&all[2]->gameObject(), b);
}

TEST_F(WidgetTest, AnObjectScaledToNothingCatchesNoPointer) {
    // A window that pops up from nothing, its button off its centre.
    auto* window = Box("Window", {0, 0}, {400, 400});
    auto* button = Box("Button", {0, -50}, {300, 120}, window);
    auto* es = &EventSystem::Get();
    struct Case {
        Vector3 scale;
        Vector2 at;
        GameObject* expected;
    } cases[] = {
        {{0, 0, 1}, {0, 0}, nullptr},   {{0, 0, 1}, {300, 300}, nullptr},    {{0, 1, 1}, {0, -50}, nullptr},
        {{1, 0, 1}, {0, -50}, nullptr}, {{0.5f, 0.5f, 1}, {0, -25}, button}, {{0.5f, 0.5f, 1}, {0, -80}, window},
        {{1, 1, 1}, {0, -80}, button},  {{1, 1, 1}, {0, 100}, window},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale.x) + " x " + std::to_string(c.scale.y) + " at " +
                     std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        window->transform().SetLocalScale(c.scale);
        Graphic* hit = es->Raycast(Screen(c.at));
        EXPECT_EQ(hit ? &hit->gameObject() : nullptr, c.expected);
    }
}

TEST_F(WidgetTest, ToggleFlipsAndReportsItsValue) {
    auto* obj = Box("Audio", {0, 0}, {80, 80});
    auto* check = Box("Checkmark", {0, 0}, {60, 60}, obj);
    // The checkmark covers most of the box; taken out of hit testing, it lets the click land on
    // the box itself.
    check->GetComponent<Image>()->raycastTarget = false;
    auto* toggle = obj->AddComponent<Toggle>();
    toggle->graphic = check->GetComponent<Image>();
    std::vector<bool> seen;
    toggle->onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(toggle->isOn());
    h.Click(*obj);
    EXPECT_FALSE(toggle->isOn());
    // The toggle shows its state by switching the graphic's enabled flag, not the object's active
    // flag.
    EXPECT_FALSE(check->GetComponent<Image>()->enabled());
    h.Click(*obj);
    // The second click left the toggle on, so this call turns it off silently and the next one
    // finds nothing to change. The recorded false and true both come from the clicks.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);  // no change, no event
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

class ScrollTest : public WidgetTest {
protected:
    ScrollTest() {
        // A 400 x 400 view on a 400 x 2000 map.
        view = Box("Scroll View", {0, 0}, {400, 400});
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        content = GameObject::CreateUI("Content", &view->transform());
        content->rectTransform()->SetSizeDelta({400, 2000});
        // With the pivot on the bottom edge, the content's local y is the height of that edge
        // inside the view. It runs from -200 (bottoms meet) to 200 - 2000 = -1800 (tops meet), a
        // travel of 1600 px, and the normalized position is (-200 - y) / 1600.
        content->rectTransform()->SetPivot({0.5f, 0});
        content->transform().SetLocalPosition({0, -200, 0});  // bottom edges meet
        scroll->content = content->rectTransform();
        scroll->horizontal = false;
        scroll->onValueChanged.Subscribe([this](Vector2 p) { changes.push_back(p); });
    }
    GameObject* view;
    GameObject* content;
    ScrollRect* scroll;
    std::vector<Vector2> changes;
};

TEST_F(ScrollTest, NormalizedPositionsReadAndWrite) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->transform().LocalPosition().y, -1800.f);  // top edges meet
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Half of the 1600 px travel below -200 is -1000.
    EXPECT_FLOAT_EQ(content->transform().LocalPosition().y, -1000.f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-6f);
    // A quarter of the travel past the bottom puts the content at y = 200. Unlike dragging,
    // setting the value does not clamp it.
    scroll->SetVerticalNormalizedPosition(-0.25f);  // beyond the content is allowed when set
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), -0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.f);  // content no wider than the view
}

TEST_F(ScrollTest, DraggingMovesTheContentButKeepsItInsideTheView) {
    // Drag downwards by 300 px: the content follows, showing more of its upper part.
    h.DragScreen(Screen({0, 150}), Screen({0, -150}), 0.2f);
    EXPECT_NEAR(content->transform().LocalPosition().y, -500.f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 300.f / 1600.f, 1e-5f);
    EXPECT_FALSE(changes.empty());
    // Drag far upwards: stops with the bottom edges together.
    h.DragScreen(Screen({0, -190}), Screen({-50, 190}), 0.2f);
    EXPECT_NEAR(content->transform().LocalPosition().y, -200.f, 1e-3f);
    EXPECT_FLOAT_EQ(content->transform().LocalPosition().x, 0.f);  // horizontal scrolling is off
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
    // And far downwards: top edges together.
    for (int i = 0; i < 8; ++i) h.DragScreen(Screen({0, 190}), Screen({0, -190}), 0.1f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-5f);
    EXPECT_NEAR(content->transform().LocalPosition().y, -1800.f, 1e-3f);
    // Vertical off: nothing moves.
    scroll->vertical = false;
    // The content is at its top, and this direction would bring it back down the range if vertical
    // scrolling were on, so standing still is not just the limit at work.
    h.DragScreen(Screen({0, -190}), Screen({0, 190}), 0.1f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-5f);
}

TEST_F(ScrollTest, ValueChangeIsReportedOncePerFrameWhoeverMovesTheContent) {
    // Lets any change left over from the set-up be reported first, so that the list is really
    // empty after the clear.
    h.Step();
    changes.clear();
    content->transform().SetLocalPosition({0, -1000, 0});
    content->transform().SetLocalPosition({0, -1100, 0});
    h.Step();
    ASSERT_EQ(changes.size(), 1u);
    // One report carries the last position of the frame: (1100 - 200) / 1600 = 0.5625.
    EXPECT_NEAR(changes[0].y, 0.5625f, 1e-5f);
    h.Step(3);
    EXPECT_EQ(changes.size(), 1u);
}

// Another component beside the scroll view receives its drag events.
class DragListener : public Component, public IPointerHandler {
public:
    std::vector<std::string> seen;
    void OnBeginDrag(const PointerEventData&) override { seen.push_back("begin"); }
    void OnDrag(const PointerEventData&) override {
        // A run of drag events is kept as one entry, because their number depends on how many
        // frames the drag takes.
        if (seen.empty() || seen.back() != "drag") seen.push_back("drag");
    }
    void OnEndDrag(const PointerEventData&) override { seen.push_back("end"); }
};

TEST_F(ScrollTest, DragEventsReachOtherComponentsAndCancelAClick) {
    auto* listener = view->AddComponent<DragListener>();
    int begins = 0, ends = 0;
    scroll->onBeginDrag.Subscribe([&](const PointerEventData&) { ++begins; });
    scroll->onEndDrag.Subscribe([&](const PointerEventData&) { ++ends; });
    auto* levelButton = Box("Level 1", {0, 0}, {100, 100}, content);
    // Positions count from the content's bottom edge at -200, so 200 puts the button at the centre
    // of the view, where the drag starts.
    levelButton->transform().SetLocalPosition({0, 200, 0});
    int clicks = 0;
    levelButton->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });

    h.DragScreen(Screen({0, 0}), Screen({0, 120}), 0.2f);  // starts on the button
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    // The drag cancels its own press and nothing more: a plain click afterwards still counts.
    h.Click(*levelButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, TheWheelScrollsTheViewUnderThePointerInsideTheContent) {
    auto* levelButton = Box("Level 1", {0, 200}, {100, 100}, content);
    levelButton->AddComponent<Button>();
    const float notch = scroll->scrollSensitivity;
    // Over a button in the view, turned towards the player: the bottom
    // edges already meet, so nothing moves; away from the player the
    // content moves down, showing what lies above.
    h.WheelScreen(Screen({0, 0}), {0, -1});
    EXPECT_NEAR(content->transform().LocalPosition().y, -200.f, 1e-3f);
    h.WheelScreen(Screen({0, 0}), {0, 2});
    EXPECT_NEAR(content->transform().LocalPosition().y, -200.f - 2 * notch, 1e-3f);
    h.WheelScreen(Screen({0, 0}), {0, -1});
    EXPECT_NEAR(content->transform().LocalPosition().y, -200.f - notch, 1e-3f);
    // Far away from the player: stops with the top edges together.
    h.WheelScreen(Screen({0, 0}), {0, 100});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-5f);

    // Outside the view, or with a panel over it, or with scrolling off: nothing moves.
    scroll->SetVerticalNormalizedPosition(0.5f);
    const float y = content->transform().LocalPosition().y;
    h.WheelScreen(Screen({0, 300}), {0, 1});
    auto* panel = Box("Panel", {0, 0}, {200, 200});
    panel->GetComponent<Image>()->raycastTarget = true;
    h.WheelScreen(Screen({0, 0}), {0, 1});
    panel->SetActive(false);
    scroll->vertical = false;
    h.WheelScreen(Screen({0, 0}), {0, 1});
    EXPECT_NEAR(content->transform().LocalPosition().y, y, 1e-3f);
}

TEST_F(ScrollTest, ASidewaysViewTakesTheWheelSideways) {
    content->rectTransform()->SetSizeDelta({2000, 400});
    content->rectTransform()->SetPivot({0, 0.5f});
    content->transform().SetLocalPosition({-1000, 0, 0});  // somewhere in the middle
    scroll->horizontal = true;
    scroll->vertical = false;
    h.WheelScreen(Screen({0, 0}), {0, -1});  // towards the player: on to the right
    EXPECT_NEAR(content->transform().LocalPosition().x, -1000.f - scroll->scrollSensitivity, 1e-3f);
    h.WheelScreen(Screen({0, 0}), {0, 1});
    EXPECT_NEAR(content->transform().LocalPosition().x, -1000.f, 1e-3f);
    EXPECT_NEAR(content->transform().LocalPosition().y, 0.f, 1e-3f);
}

TEST_F(ScrollTest, TheFocusWalksOnToButtonsScrolledOutOfViewAndBringsThemIn) {
    // Three level buttons up the map; the view shows only the first.
    std::vector<GameObject*> levels;
    for (int i = 0; i < 3; ++i) {
        levels.push_back(Box("Level " + std::to_string(i + 1), {0, 200.f + 500.f * i}, {100, 100}, content));
        levels.back()->AddComponent<Button>();
    }
    h.PressKey(Key::Up);
    auto focused = [] {
        IFocusable* f = FocusNavigator::Get().Focused();
        return f ? f->FocusObject().Name() : std::string();
    };
    EXPECT_EQ(focused(), "Level 1");
    for (const char* next : {"Level 2", "Level 3"}) {
        h.PressKey(Key::Up);
        EXPECT_EQ(focused(), next);
        // In view, whole, and a click there reaches it.
        GameObject& shown = FocusNavigator::Get().Focused()->FocusObject();
        EXPECT_EQ(EventSystem::Get().ClickTargetAt(engine::testing::Harness::ScreenCenterOf(shown)), &shown);
    }
    // A panel over the view: the buttons out of view are out of reach too.
    h.PressKey(Key::Down);
    auto* panel = Box("Panel", {0, 0}, {720, 1280});
    panel->GetComponent<Image>()->raycastTarget = true;
    auto* ok = Box("Ok", {0, -500}, {100, 100})->AddComponent<Button>();
    (void)ok;
    h.PressKey(Key::Up);
    EXPECT_EQ(focused(), "Ok");
    h.PressKey(Key::Up);
    EXPECT_EQ(focused(), "Ok");
}

TEST_F(ScrollTest, MaskClipsHitTesting) {
    // 600 above the content's bottom is canvas height 400, while the masked view ends at 200. The
    // button is active and covers the tapped point, so the mask alone keeps it from being hit.
    auto* far = Box("Far Button", {0, 600}, {100, 100}, content);  // above the view, hidden
    int clicks = 0;
    far->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    Vector2 at = Screen({0, 600 - 200});  // content bottom at -200
    h.TapScreen(at + Vector2{0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::Get().Raycast(at), nullptr);
}

}  // namespace

// A volume slider 400 px wide over 0..1, its track inset in a taller hit area.
class SliderTest : public WidgetTest {
protected:
    SliderTest() {
        auto* obj = Box("Volume", {0, 100}, {460, 96});
        auto* trackObj = Box("Track", {0, 0}, {400, 12}, obj);
        fillObj = Box("Fill", {0, 0}, {0, 12}, trackObj);
        handleObj = Box("Handle", {0, 0}, {40, 40}, trackObj);
        slider = obj->AddComponent<Slider>();
        slider->track = trackObj->rectTransform();
        slider->fill = fillObj->rectTransform();
        slider->handle = handleObj->rectTransform();
        slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
        slider->onValueCommitted.Subscribe([this](float v) { commits.push_back(v); });
        h.Step();
    }
    GameObject* fillObj;
    GameObject* handleObj;
    Slider* slider;
    std::vector<float> changes, commits;
};

TEST_F(SliderTest, ATapSetsTheValueWhereItLandsAndADragFollows) {
    // Anywhere on the tall target, not only on the thin track; the ends hold.
    h.TapScreen(Screen({100, 130}));
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_NEAR(commits[0], 0.75f, 1e-4f);
    EXPECT_NEAR(fillObj->rectTransform()->SizeDelta().x, 300.f, 0.01f);
    EXPECT_NEAR(fillObj->transform().LocalPosition().x, -200.f, 0.01f);
    EXPECT_NEAR(handleObj->transform().LocalPosition().x, 100.f, 0.01f);

    changes.clear();
    commits.clear();
    h.DragScreen(Screen({100, 100}), Screen({-400, 100}), 0.2f);
    EXPECT_EQ(slider->value(), 0.f) << "held at the left end";
    EXPECT_GT(changes.size(), 2u) << "heard while dragging";
    EXPECT_EQ(commits, std::vector<float>{0.f}) << "kept once, when let go";

    // Off the target: nothing; while not interactable: nothing.
    h.TapScreen(Screen({100, 200}));
    slider->SetInteractable(false);
    h.TapScreen(Screen({100, 100}));
    EXPECT_EQ(slider->value(), 0.f);
}

TEST_F(SliderTest, StepsAndSetValuesAreHeldToTheRange) {
    slider->SetValueWithoutNotify(0.95f);
    EXPECT_TRUE(changes.empty());
    slider->Nudge(1);
    EXPECT_EQ(slider->value(), 1.f);
    slider->Nudge(1);  // already at the end: no change, but still the value kept
    EXPECT_EQ(changes, std::vector<float>{1.f});
    EXPECT_EQ(commits.size(), 2u);
    slider->Nudge(-3);
    EXPECT_NEAR(slider->value(), 0.7f, 1e-5f);
    slider->SetValue(-2.f);
    EXPECT_EQ(slider->value(), 0.f);
    EXPECT_NEAR(handleObj->transform().LocalPosition().x, -200.f, 0.01f);
}
