// The keyboard focus over buttons: the arrows move it to the nearest one
// that way, Enter and Space click it, and only what a press would reach
// can take it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/IFocusable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

class FocusTest : public ::testing::Test {
protected:
    FocusTest() {
        canvasObj = GameObject::CreateUI("UICanvas");
        canvasObj->AddComponent<Canvas>();
        // A menu: Play on top, then Levels and Help side by side, Quit below.
        for (auto [name, at] : {std::pair<const char*, Vector2>{"Play", {0, 300}},
                                {"Levels", {-160, 100}},
                                {"Help", {160, 100}},
                                {"Quit", {0, -100}}}) {
            auto* b = Box(name, at, {220, 100})->AddComponent<Button>();
            b->onClick.Subscribe([this, n = std::string(name)] { clicks.push_back(n); });
            buttons.push_back(b);
        }
    }
    GameObject* Box(const std::string& name, Vector2 at, Vector2 size) {
        auto* g = GameObject::CreateUI(name, &canvasObj->transform());
        g->rectTransform()->SetSizeDelta(size);
        g->transform().SetLocalPosition(at);
        g->AddComponent<Image>()->raycastTarget = true;
        return g;
    }
    std::string FocusedName() {
        IFocusable* f = FocusNavigator::Get().Focused();
        return f && FocusNavigator::Get().RingShown() ? f->FocusObject().Name() : "";
    }

    engine::testing::Harness h;
    GameObject* canvasObj;
    std::vector<Button*> buttons;
    std::vector<std::string> clicks;
};

TEST_F(FocusTest, ArrowsMoveTheFocusToTheNearestButtonThatWay) {
    struct Step {
        Key key;
        const char* focused;
    } steps[] = {
        {Key::Down, "Play"},  // the first arrow shows the focus where it starts: the top
        {Key::Down, "Levels"}, {Key::Right, "Help"},  {Key::Right, "Help"},  // nothing further right
        {Key::Down, "Quit"},   {Key::Down, "Quit"},   {Key::Up, "Levels"},
        {Key::Up, "Play"},     {Key::Left, "Levels"}, {Key::Up, "Play"},
    };
    EXPECT_EQ(FocusedName(), "");
    for (const Step& s : steps) {
        h.PressKey(s.key);
        EXPECT_EQ(FocusedName(), s.focused) << "after key " << static_cast<int>(s.key);
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusTest, EnterAndSpaceClickTheFocusedButtonOnlyWhileTheRingIsShown) {
    h.PressKey(Key::Confirm);  // nothing focused yet
    EXPECT_TRUE(clicks.empty());
    h.PressKey(Key::Down);
    h.PressKey(Key::Down);
    h.PressKey(Key::Confirm);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Levels"}));
    // A pointer press hides the ring: the keys act on nothing until an arrow brings it back.
    h.TapScreen({360, 1200});
    EXPECT_FALSE(FocusNavigator::Get().RingShown());
    h.PressKey(Key::Confirm);
    EXPECT_EQ(clicks.size(), 1u);
    h.PressKey(Key::Left);  // shows the ring where it was, without moving
    EXPECT_EQ(FocusedName(), "Levels");
    h.PressKey(Key::Confirm);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(FocusTest, TheScreenSeesNoKeyTheFocusUsed) {
    struct Watch : Component {
        int confirms = 0, arrows = 0;
        void OnUpdate() override {
            confirms += Input::GetConfirmKeyDown();
            arrows += Input::GetKeyDown(Key::Down);
        }
    };
    auto* watch = GameObject::Create("Watch")->AddComponent<Watch>();
    h.PressKey(Key::Down);
    h.PressKey(Key::Confirm);
    EXPECT_EQ(watch->arrows, 0);
    EXPECT_EQ(watch->confirms, 0);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(FocusTest, OnlyWhatAPressWouldReachTakesTheFocus) {
    buttons[1]->SetInteractable(false);  // Levels
    h.PressKey(Key::Down);
    h.PressKey(Key::Down);
    EXPECT_EQ(FocusedName(), "Help");  // the nearest one down that can take it
    // A window over the screen: only its own button is reachable, and the
    // focus on Help (covered) moves into the window at the next arrow.
    auto* dim = Box("Dim", {0, 0}, {720, 1280});
    auto* ok = Box("Ok", {0, -400}, {200, 90})->AddComponent<Button>();
    ok->onClick.Subscribe([this] { clicks.push_back("Ok"); });
    (void)dim;
    h.PressKey(Key::Up);
    EXPECT_EQ(FocusedName(), "Ok");
    h.PressKey(Key::Up);
    EXPECT_EQ(FocusedName(), "Ok");
    h.PressKey(Key::Confirm);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
    // The window goes: the focus on its button goes with it.
    dim->SetActive(false);
    ok->gameObject().SetActive(false);
    h.Step();
    EXPECT_EQ(FocusedName(), "");
    h.PressKey(Key::Confirm);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(FocusTest, AToggleFlipsOnEnter) {
    auto* toggle = Box("Sound", {0, -300}, {100, 100})->AddComponent<Toggle>();
    toggle->SetIsOnWithoutNotify(true);
    FocusNavigator::Get().SetFocus(toggle);
    h.PressKey(Key::Confirm);
    EXPECT_FALSE(toggle->isOn());
    h.PressKey(Key::Confirm);
    EXPECT_TRUE(toggle->isOn());
}

// Relative luminance and contrast, as text legibility measures them.
double Luminance(Color c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double Contrast(Color a, Color b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(FocusTest, TheRingSurroundsTheFocusAndStandsOutAgainstAnyBackground) {
    h.PressKey(Key::Down);
    GameObject* ring = FocusNavigator::Get().Ring();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->ActiveInHierarchy());
    // Its light top bar lies just above Play's top edge (y 350 in the canvas).
    GameObject* top = nullptr;
    for (auto& c : ring->Children())
        if (c->Name() == "LightTop") top = c.get();
    ASSERT_NE(top, nullptr);
    EXPECT_NEAR(top->transform().LocalPosition().y, 350 + FocusNavigator::kRingLine / 2, 0.5f);
    EXPECT_NEAR(top->rectTransform()->SizeDelta().x, 220 + 2 * FocusNavigator::kRingLine, 0.5f);

    // Against every grey and every pure hue, one tone of the ring stands out 3:1.
    std::vector<Color> backgrounds;
    for (int i = 0; i <= 100; ++i) backgrounds.push_back({i / 100.f, i / 100.f, i / 100.f, 1});
    for (Color c : {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, Color{1, 1, 0, 1}, Color{0, 1, 1, 1},
                    Color{1, 0, 1, 1}, Color::Hex(0x1F2D3A), Color::Hex(0x1E7A46), Color::Hex(0x34495E)})
        backgrounds.push_back(c);
    for (Color bg : backgrounds) {
        const double best = std::max(Contrast(FocusNavigator::kRingLight, bg), Contrast(FocusNavigator::kRingDark, bg));
        EXPECT_GE(best, 3.0) << bg.r << " " << bg.g << " " << bg.b;
    }

    h.TapScreen({360, 1200});
    EXPECT_FALSE(ring->ActiveInHierarchy());
}

}  // namespace
