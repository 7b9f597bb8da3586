#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/FlickGesture.h"
#include "engine/input/Input.h"
#include "engine/input/TapGesture.h"
#include "engine/input/TransformGesture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// A piece with all three recognisers, writing what they report.
struct Piece {
    GameObject* obj;
    TapGesture* tap;
    FlickGesture* flick;
    TransformGesture* pan;
    std::vector<std::string> events;
    Vector3 moved;
    Vector2 flickVector;

    Piece(const std::string& name, Vector3 at) {
        obj = GameObject::Create(name);
        obj->transform().SetPosition(at);
        obj->SetLayer(9);
        obj->AddComponent<BoxCollider2D>()->size = {4.4f, 4.4f};
        tap = obj->AddComponent<TapGesture>();
        flick = obj->AddComponent<FlickGesture>();
        pan = obj->AddComponent<TransformGesture>();
        tap->Tapped.Subscribe([this](TapGesture&) { events.push_back("tap"); });
        flick->Flicked.Subscribe([this](FlickGesture& f) {
            events.push_back("flick");
            flickVector = f.ScreenFlickVector();
        });
        pan->TransformStarted.Subscribe([this](TransformGesture&) { events.push_back("start"); });
        pan->Transformed.Subscribe([this](TransformGesture& g) { moved += g.DeltaPosition(); });
        pan->TransformCompleted.Subscribe([this](TransformGesture&) { events.push_back("complete"); });
        pan->TransformCancelled.Subscribe([this](TransformGesture&) { events.push_back("cancel"); });
    }
};

class GestureTest : public ::testing::Test {
protected:
    GestureTest() { GameObject::Create("Main Camera")->AddComponent<Camera>(); }
    engine::testing::Harness h;
    Vector2 centre = {360, 640};  // the world origin on the screen
};

struct StreamCase {
    const char* name;
    Vector2 stroke;    // screen vector of the movement
    float moveTime;    // seconds the movement takes
    float holdBefore;  // seconds still after the press
    float holdAfter;   // seconds still before the release
    std::vector<std::string> expected;
};

TEST_F(GestureTest, OnePointerStreamIsATapADragOrAFlick) {
    const StreamCase cases[] = {
        {"tap", {0, 0}, 0, 0.1f, 0, {"tap"}},
        {"wobble within the slop", {6, 0}, 0.05f, 0, 0, {"tap"}},
        {"held too long", {0, 0}, 0, 0.55f, 0, {}},
        {"slow drag", {200, 0}, 1.f, 0, 0.2f, {"start", "complete"}},
        {"flick", {100, 0}, 0.05f, 0, 0, {"start", "flick", "complete"}},
        {"short fast stroke", {30, 0}, 0.05f, 0, 0, {"start", "complete"}},
    };
    for (const auto& c : cases) {
        Piece p(c.name, {0, 0, 0});
        h.PressScreen(centre);
        h.StepSeconds(c.holdBefore);
        int frames = c.moveTime > 0 ? static_cast<int>(std::round(c.moveTime / h.dt)) : 0;
        for (int i = 1; i <= frames; ++i) h.MoveScreen(centre + c.stroke * (float(i) / frames));
        h.StepSeconds(c.holdAfter);
        h.ReleaseScreen(centre + c.stroke);
        EXPECT_EQ(p.events, c.expected) << c.name;
        DestroyImmediate(p.obj);
    }
}

TEST_F(GestureTest, PanReportsWorldDeltasThatAddUpToTheStroke) {
    Piece p("Piece", {0, 0, 0});
    Vector3 last;
    p.pan->Transformed.Subscribe([&](TransformGesture& g) { last = g.DeltaPosition(); });
    h.DragScreen(centre, centre + Vector2{0, 160}, 0.5f);
    float units = 160 * Camera::Main()->UnitsPerPixel();  // 4.5 world units
    EXPECT_NEAR(p.moved.x, 0, 1e-4f);
    EXPECT_NEAR(p.moved.y, units, 1e-3f);
    EXPECT_GT(last.y, 0);
    EXPECT_EQ(p.pan->ScreenPosition(), (centre + Vector2{0, 160}));
}

TEST_F(GestureTest, FlickVectorKeepsItsSideOfThe45DegreeLine) {
    struct Case {
        Vector2 v;
        bool above45;
    } cases[] = {{{100, 90}, false}, {{90, 100}, true}, {{-100, -40}, false}, {{20, -100}, true}};
    for (auto c : cases) {
        Piece p("Flicker", {0, 0, 0});
        h.Flick({0, 0, 0}, c.v, 0.05f);
        ASSERT_EQ(p.flickVector, c.v) << c.v;
        float a = Vector2::Angle({1, 0}, p.flickVector);
        EXPECT_EQ(a > 45 && a < 135, c.above45) << c.v << " at " << a;
        DestroyImmediate(p.obj);
    }
}

TEST_F(GestureTest, FlickUsesOnlyTheLastTenthOfASecond) {
    Piece p("Piece", {0, 0, 0});
    // A slow drag of 300 px, then a last burst of 60 px in 0.05 s.
    h.PressScreen(centre);
    for (int i = 1; i <= 60; ++i) h.MoveScreen(centre + Vector2{5.f * i, 0});
    for (int i = 1; i <= 3; ++i) h.MoveScreen(centre + Vector2{300.f, 20.f * i});
    h.ReleaseScreen(centre + Vector2{300, 60});
    ASSERT_NE(std::find(p.events.begin(), p.events.end(), "flick"), p.events.end());
    // 0.1 s back from the release is six frames back: two frames (10 px) into the slow part.
    EXPECT_NEAR(p.flickVector.y, 60, 1e-2f);
    EXPECT_NEAR(p.flickVector.x, 10, 1e-2f);
}

TEST_F(GestureTest, NothingReachesWorldObjectsWhileTheInputLayerIsOff) {
    Piece p("Piece", {0, 0, 0});
    Camera::Main()->SetInputLayerEnabled(false);
    h.TapScreen(centre);
    h.DragScreen(centre, centre + Vector2{100, 0}, 0.05f);
    EXPECT_TRUE(p.events.empty());
    Camera::Main()->SetInputLayerEnabled(true);
    h.TapScreen(centre);
    EXPECT_EQ(p.events, std::vector<std::string>{"tap"});

    // A press held while the layer goes off (a level won by another finger)
    // ends without a tap, and a pan held then is cancelled.
    for (bool panFirst : {false, true}) {
        SCOPED_TRACE(panFirst ? "a pan under way" : "a press");
        p.events.clear();
        h.PressScreen(centre);
        if (panFirst) h.MoveScreen(centre + Vector2{80, 0});
        Camera::Main()->SetInputLayerEnabled(false);
        h.MoveScreen(centre + Vector2{90, 0});
        h.ReleaseScreen(centre + Vector2{90, 0});
        EXPECT_EQ(p.events, panFirst ? (std::vector<std::string>{"start", "cancel"}) : std::vector<std::string>{});
        EXPECT_EQ(p.tap->ActivePointerId(), -1);
        Camera::Main()->SetInputLayerEnabled(true);
    }
}

TEST_F(GestureTest, UiTakesThePointerFirst) {
    Piece p("Piece", {0, 0, 0});
    auto* canvasObj = GameObject::CreateUI("UICanvas");
    canvasObj->AddComponent<Canvas>();
    auto* panel = GameObject::CreateUI("Panel", &canvasObj->transform());
    panel->rectTransform()->SetSizeDelta({200, 200});
    auto* img = panel->AddComponent<Image>();
    auto* buttonObj = GameObject::CreateUI("Button", &canvasObj->transform());
    buttonObj->rectTransform()->SetSizeDelta({100, 50});
    buttonObj->transform().SetLocalPosition({0, -300, 0});
    buttonObj->AddComponent<Image>();
    int clicks = 0;
    buttonObj->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });

    h.TapScreen(centre);  // on the panel: it blocks the piece behind it
    EXPECT_TRUE(p.events.empty());
    img->raycastTarget = false;
    h.TapScreen(centre);
    EXPECT_EQ(p.events, std::vector<std::string>{"tap"});

    // A button over the board takes the tap; the piece behind gets nothing.
    p.obj->transform().SetPosition({0, -300 * Camera::Main()->UnitsPerPixel(), 0});
    p.events.clear();
    h.Click(*buttonObj);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(p.events.empty());
}

TEST_F(GestureTest, TopmostObjectWithGesturesGetsTheTouch) {
    auto* cell = GameObject::Create("Cell");
    cell->AddComponent<BoxCollider2D>()->size = {4.4f, 4.4f};
    Piece lower("Lower", {0, 0, 0});
    Piece upper("Upper", {1, 0, 0});
    auto* cover = GameObject::Create("Cover");  // a collider without gestures does not block
    cover->AddComponent<BoxCollider2D>()->size = {10, 10};
    h.Tap({0.5f, 0, 0});
    EXPECT_TRUE(lower.events.empty());
    EXPECT_EQ(upper.events, std::vector<std::string>{"tap"});
    lower.obj->transform().SetAsLastSibling();
    h.Tap({0.5f, 0, 0});
    EXPECT_EQ(lower.events, std::vector<std::string>{"tap"});
    // A disabled recogniser gets nothing; the others on the object still do.
    lower.tap->SetEnabled(false);
    lower.events.clear();
    h.Tap({0.5f, 0, 0});
    EXPECT_TRUE(lower.events.empty());
    h.Flick({0.5f, 0, 0}, {100, 0});
    EXPECT_EQ(lower.events, (std::vector<std::string>{"start", "flick", "complete"}));
}

TEST_F(GestureTest, SecondPointerIsIgnoredWithMultiTouchOff) {
    Piece a("A", {-6, 0, 0});
    Piece b("B", {6, 0, 0});
    Input::SetMultiTouchEnabled(false);
    Vector2 pa = h.WorldToScreen({-6, 0, 0}), pb = h.WorldToScreen({6, 0, 0});
    h.PressScreen(pa, 1);
    h.PressScreen(pb, 2);
    h.ReleaseScreen(pb, 2);
    h.ReleaseScreen(pa, 1);
    EXPECT_EQ(a.events, std::vector<std::string>{"tap"});
    EXPECT_TRUE(b.events.empty());
    Input::SetMultiTouchEnabled(true);
    h.PressScreen(pa, 1);
    h.PressScreen(pb, 2);
    h.ReleaseScreen(pb, 2);
    h.ReleaseScreen(pa, 1);
    EXPECT_EQ(b.events, std::vector<std::string>{"tap"});
    // A second finger on a piece already held does not take over its recognisers.
    a.events.clear();
    h.PressScreen(pa, 1);
    h.PressScreen(pa + Vector2{30, 0}, 2);
    h.ReleaseScreen(pa + Vector2{30, 0}, 2);
    h.ReleaseScreen(pa, 1);
    EXPECT_EQ(a.events, std::vector<std::string>{"tap"});
}

TEST_F(GestureTest, SlopFollowsTheScreenDensity) {
    Platform::SetDpi(320);  // 10 dp = 20 px
    EXPECT_FLOAT_EQ(Gesture::SlopPixels(), 20.f);
    EXPECT_NEAR(Gesture::MillimetresToPixels(Gesture::kFlickMinMillimetres), 8 / 25.4f * 320, 1e-3f);
    Piece p("Piece", {0, 0, 0});
    h.DragScreen(centre, centre + Vector2{15, 0}, 0.05f);
    EXPECT_EQ(p.events, std::vector<std::string>{"tap"});
}

TEST_F(GestureTest, BackKeyIsDownHeldAndUpInTheRightFrames) {
    struct Seen {
        bool down, held, up;
    };
    std::vector<Seen> seen;
    auto snap = [&] { seen.push_back({Input::GetBackKeyDown(), Input::GetBackKey(), Input::GetBackKeyUp()}); };
    Input::Get().KeyDown(Key::Back);
    h.Step();
    snap();
    h.Step();
    snap();
    Input::Get().KeyUp(Key::Back);
    h.Step();
    snap();
    h.Step();
    snap();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].down && seen[0].held && !seen[0].up);
    EXPECT_TRUE(!seen[1].down && seen[1].held && !seen[1].up);
    EXPECT_TRUE(!seen[2].down && !seen[2].held && seen[2].up);
    EXPECT_TRUE(!seen[3].down && !seen[3].held && !seen[3].up);
}

TEST_F(GestureTest, ACancelledPointerEndsEveryGestureWithoutATap) {
    struct Case {
        const char* what;
        bool moveFirst;  // beyond the slop, so the pan has started
        bool focusLost;  // all pointers, else this one
        std::vector<std::string> expected;
    };
    for (auto k : {Case{"press then system cancel", false, false, {}}, Case{"press then focus lost", false, true, {}},
                   Case{"pan then focus lost", true, true, {"start", "cancel"}}}) {
        SCOPED_TRACE(k.what);
        Piece p(std::string("Piece ") + k.what, {0, 0, 0});
        h.PressScreen(centre);
        if (k.moveFirst) h.MoveScreen(centre + Vector2{80, 0});
        if (k.focusLost)
            h.LoseFocus();
        else
            h.CancelPointer();
        h.ReleaseScreen(centre);  // a release that arrives after all is ignored
        EXPECT_EQ(p.events, k.expected);
        EXPECT_EQ(p.tap->ActivePointerId(), -1) << "the recogniser lets the pointer go";
        p.events.clear();
        h.TapScreen(centre);
        EXPECT_EQ(p.events, std::vector<std::string>{"tap"}) << "the next tap is not eaten";
        DestroyImmediate(p.obj);
    }
}

TEST_F(GestureTest, ACancelledPressOnAButtonDoesNotClickIt) {
    auto* canvasObj = GameObject::CreateUI("UICanvas");
    canvasObj->AddComponent<Canvas>();
    auto* buttonObj = GameObject::CreateUI("Button", &canvasObj->transform());
    buttonObj->rectTransform()->SetSizeDelta({100, 50});
    buttonObj->AddComponent<Image>();
    int clicks = 0;
    buttonObj->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    h.PressScreen(centre);
    h.LoseFocus();
    h.ReleaseScreen(centre);
    EXPECT_EQ(clicks, 0);
    h.TapScreen(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GestureTest, APressOfAPointerStillHeldReplacesTheLostOne) {
    Piece p("Piece", {0, 0, 0});
    h.PressScreen(centre);  // its release never comes
    h.StepSeconds(1.f);
    h.TapScreen(centre);
    EXPECT_EQ(p.events, std::vector<std::string>{"tap"});
}

TEST_F(GestureTest, AnyDownSeesPointersAndEveryKeyOnlyInTheirFrame) {
    struct Case {
        const char* what;
        std::function<void()> down;
    };
    const Case cases[] = {
        {"pointer",
         [] {
             Input::Get().PointerDown(0, {100, 100});
         }},
        {"back key", [] { Input::Get().KeyDown(Key::Back); }},
        {"other key", [] { Input::Get().KeyDown(Key::Other); }},
    };
    for (const auto& c : cases) {
        c.down();
        h.Step();
        EXPECT_TRUE(Input::AnyDown()) << c.what;
        h.Step();
        EXPECT_FALSE(Input::AnyDown()) << c.what << ": only the frame it went down";
        Input::Get().PointerUp(0, {100, 100});
        Input::Get().KeyUp(Key::Back);
        Input::Get().KeyUp(Key::Other);
        h.Step();
        EXPECT_FALSE(Input::AnyDown()) << c.what << ": going up is not going down";
    }
    // Another key never passes for the back key.
    Input::Get().KeyDown(Key::Other);
    h.Step();
    EXPECT_FALSE(Input::GetBackKeyDown() || Input::GetBackKey());
    Input::Get().KeyUp(Key::Other);
    h.Step();
    EXPECT_FALSE(Input::GetBackKeyUp());
}

}  // namespace

namespace {

// The window's focus reaches the game as one event per change, in the input
// phase; losing it also lets go of every pointer and of the back key.
TEST(FocusTest, EachChangeIsRaisedOnceAndLosingItLetsGoOfEverything) {
    engine::testing::Harness h;
    auto& input = Input::Get();
    std::vector<bool> seen;
    input.FocusChanged.Subscribe([&](bool focused) {
        seen.push_back(focused);
        EXPECT_EQ(Input::Get().PointerCount(), 0) << "pointers are gone before the game hears of it";
    });
    EXPECT_TRUE(input.HasFocus());
    h.GainFocus();  // it had it already
    EXPECT_TRUE(seen.empty());
    h.PressScreen({360, 640});
    input.KeyDown(Key::Back);
    h.Step();
    h.LoseFocus();
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_FALSE(input.HasFocus());
    EXPECT_FALSE(Input::GetBackKey());
    h.LoseFocus();  // minimised after losing focus: nothing new
    h.GainFocus();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(input.HasFocus());
}

}  // namespace

namespace {

// A screen the game is leaving, or one it has just changed to, takes no
// press: the second click of a double click lands nowhere. The world stays
// busy while the new screen settles, so a still window's clock runs on and a
// later press is never taken for an early one.
TEST(SceneChangeInputTest, NoPressReachesALeavingOrANewScreenUntilItSettles) {
    engine::testing::Harness h;
    std::map<std::string, int> clicks;
    for (std::string name : {"SettleFirst", "SettleSecond"})
        SceneManager::Register(name, [&clicks, name](Scene&) {
            auto* canvas = GameObject::CreateUI("Canvas");
            canvas->AddComponent<Canvas>();
            auto* button = GameObject::CreateUI("Button", &canvas->transform());
            button->rectTransform()->SetSizeDelta({720, 1280});
            button->AddComponent<Image>();
            button->AddComponent<Button>()->onClick.Subscribe([&clicks, name] {
                if (++clicks[name] == 1 && name == "SettleFirst") SceneManager::LoadSceneAsync("SettleSecond");
            });
        });
    const Vector2 at{360, 640};
    h.LoadScene("SettleFirst");
    h.TapScreen(at);  // asks for the change; the map comes at the end of the next frame
    h.TapScreen(at);  // pressed while the first screen is leaving
    EXPECT_EQ(clicks["SettleFirst"], 1);
    ASSERT_EQ(SceneManager::GetActiveScene()->Name(), "SettleSecond");
    h.TapScreen(at);  // on the new screen at once
    EXPECT_EQ(clicks["SettleSecond"], 0);

    int frames = 0;
    while (!Input::Get().TakesPresses() && frames < 100) {
        EXPECT_TRUE(h.world().Pending().input) << "the clock runs while the screen settles";
        h.Step();
        ++frames;
    }
    EXPECT_NEAR(frames * h.dt, Input::kSceneSettleSeconds, 0.1);
    h.Step();
    EXPECT_FALSE(h.world().Pending().Any());
    h.TapScreen(at);
    EXPECT_EQ(clicks["SettleSecond"], 1) << "a settled screen takes the click";

    h.LoadScene("SettleFirst");  // a load outside a frame (a boot, a host) has nothing to settle
    h.TapScreen(at);
    EXPECT_EQ(clicks["SettleFirst"], 2);
}

// A window over the screen that closes (a pause window resumed) holds
// presses back as a new screen does, for the time asked.
TEST(SceneChangeInputTest, SettleHoldsPressesBackForItsTime) {
    engine::testing::Harness h;
    int clicks = 0;
    SceneManager::Register("SettleWindow", [&clicks](Scene&) {
        auto* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        auto* button = GameObject::CreateUI("Button", &canvas->transform());
        button->rectTransform()->SetSizeDelta({720, 1280});
        button->AddComponent<Image>();
        button->AddComponent<Button>()->onClick.Subscribe([&clicks] {
            if (++clicks == 1) Input::Get().Settle();  // the first click closes the window
        });
    });
    h.LoadScene("SettleWindow");
    const Vector2 at{360, 640};
    // Both clicks in one frame, as a slow frame gathers them: the second goes nowhere.
    auto& input = Input::Get();
    input.PointerDown(0, at);
    input.PointerUp(0, at);
    input.PointerDown(0, at);
    input.PointerUp(0, at);
    h.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(input.TakesPresses());
    int frames = 0;
    while (!input.TakesPresses() && frames < 100) {
        EXPECT_TRUE(h.world().Pending().input) << "the clock runs while the screen settles";
        h.Step();
        ++frames;
    }
    EXPECT_NEAR(frames * h.dt, Input::kSceneSettleSeconds, 0.1);
    h.TapScreen(at);
    EXPECT_EQ(clicks, 2) << "a settled screen takes the click";

    input.Settle(1.0);
    input.Settle(0.1);  // a shorter hold does not cut a longer one short
    h.StepSeconds(0.5f);
    EXPECT_FALSE(input.TakesPresses());
    h.StepSeconds(0.6f);
    EXPECT_TRUE(input.TakesPresses());
}

}  // namespace
