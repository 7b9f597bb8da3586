// The glide of the scroll extender: automatic durations, the sine ease, the
// clamp after every step, the arrival event and what stops a glide.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/core/RectTransform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "game/levelmanager/ui/ScrollRectExtender.h"

using namespace engine;
using Tarn::LevelManager::UI::Extender::ScrollRectExtender;

namespace {

// A 720 x 1000 view on a 720 x 6000 map that scrolls vertically; the map's
// bottom edge starts at the view's bottom edge (content y = -500).
class GlideTest : public ::testing::Test {
protected:
    GlideTest() {
        auto* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        view = GameObject::CreateUI("View", &canvas->transform());
        view->rectTransform()->SetSizeDelta({720, 1000});
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = GameObject::CreateUI("Content", &view->transform())->rectTransform();
        content->SetSizeDelta({720, 6000});
        content->SetPivot({0.5f, 0});
        content->SetLocalPosition({0, -500, 0});
        content->gameObject().AddComponent<Image>();  // something to drag
        scroll->content = content;
        extender = view->AddComponent<ScrollRectExtender>();
        extender->TweeningFinish.Subscribe([this] { ++arrivals; });
        h.Step();  // so that the last frame's time is the fixed one
    }
    Vector2 At() const { return content->LocalPosition().xy(); }

    engine::testing::Harness h;
    GameObject* view;
    ScrollRect* scroll;
    RectTransform* content;
    ScrollRectExtender* extender;
    int arrivals = 0;
};

TEST_F(GlideTest, EaseIsASineOutThatOvershootsBackPastTheDuration) {
    struct Case {
        float t;
        float expected;
    };
    const Case cases[] = {{0, 100}, {0.5f, 100 + 1000 * std::sin(3.14159265f / 4)}, {1, 1100}, {2, 100}};
    for (const auto& c : cases)
        EXPECT_NEAR(ScrollRectExtender::EaseVector(c.t, {0, 100}, {0, 1000}, 1).y, c.expected, 0.05f) << "t " << c.t;
}

TEST_F(GlideTest, AGlideOfOneSecondIsSineShapedAndEndsExactlyOnTheTargetWithOneArrival) {
    extender->Scroll({0, -1500}, 1.f);
    // The first step runs at once.
    EXPECT_LT(At().y, -500.f);
    h.Step(29);  // 30 steps of 1/60 s: t = 0.5 s
    EXPECT_NEAR(At().y, -500.f - 1000.f * std::sin(3.14159265f / 4), 1.f);
    EXPECT_EQ(arrivals, 0);
    h.Step(40);
    EXPECT_EQ(At().y, -1500.f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(extender->IsGliding());
    h.Step(10);
    EXPECT_EQ(arrivals, 1);
}

// Reduced motion: the view jumps to its target in the next frame and
// arrives there, once, with its flags given back.
TEST_F(GlideTest, WithReducedMotionAGlideJumpsAndStillArrives) {
    struct Reduced {
        Reduced() { Motion::SetReduced(true); }
        ~Reduced() { Motion::SetReduced(false); }
    } reduced;
    extender->disableDragWhileTweening = true;
    extender->Scroll({0, -1500}, 1.f);
    EXPECT_EQ(At().y, -500.f) << "not before the next frame";
    h.Step();
    EXPECT_EQ(At().y, -1500.f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(scroll->vertical) << "the view scrolls again";
    h.Step(10);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(GlideTest, AutomaticDurationsComeFromTheSpeedAndShortOnesDoNotMove) {
    struct Case {
        float distance;
        bool moves;
    };
    // 5000 units per second; below 0.05 s (250 units) nothing happens.
    for (const auto& c : {Case{249, false}, Case{251, true}, Case{2500, true}}) {
        content->SetLocalPosition({0, -500, 0});
        arrivals = 0;
        extender->Scroll({0, -500 - c.distance});
        h.Step(60);
        EXPECT_EQ(At().y, c.moves ? -500 - c.distance : -500.f) << c.distance;
        EXPECT_EQ(arrivals, c.moves ? 1 : 0) << c.distance;
    }
    // 2500 units take 0.5 s: still under way after 0.4 s.
    content->SetLocalPosition({0, -500, 0});
    extender->Scroll({0, -3000});
    h.Step(23);
    EXPECT_TRUE(extender->IsGliding());
    h.Step(10);
    EXPECT_FALSE(extender->IsGliding());
}

TEST_F(GlideTest, AnAxisTheViewDoesNotScrollKeepsItsPosition) {
    extender->Scroll({300, -1500}, 0.2f);
    h.Step(20);
    EXPECT_EQ(At(), (Vector2{0, -1500}));
    extender->ScrollHorizontal(200, 0.2f);
    h.Step(20);
    EXPECT_EQ(At(), (Vector2{0, -1500}));
}

TEST_F(GlideTest, ATargetBeyondTheEdgeEndsClampedAtTheEdgeButStillArrives) {
    extender->Scroll({0, 2000}, 0.3f);  // below the map's bottom
    h.Step(30);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
    EXPECT_EQ(At().y, -500.f);
    EXPECT_EQ(arrivals, 1);
    extender->ScrollVertical(-90000, 0.3f);  // above its top
    h.Step(30);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-5f);
    EXPECT_EQ(arrivals, 2);
}

TEST_F(GlideTest, APlayersDragStopsTheGlideWhereItIsWithoutArrival) {
    extender->Scroll({0, -4500}, 1.f);
    h.Step(10);
    h.DragScreen({360, 500}, {360, 560}, 0.1f);
    float stopped = At().y;
    EXPECT_FALSE(extender->IsGliding());
    h.Step(60);
    EXPECT_EQ(At().y, stopped);
    EXPECT_EQ(arrivals, 0);
}

TEST_F(GlideTest, ASecondScrollStartsFromWhereTheFirstHadGot) {
    extender->Scroll({0, -4500}, 1.f);
    h.Step(20);
    float reached = At().y;
    extender->Scroll({0, -1000}, 0.5f);
    // The new glide eases from the current position; its first step runs at once.
    EXPECT_NEAR(At().y, ScrollRectExtender::EaseVector(h.dt, {0, reached}, {0, -1000 - reached}, 0.5f).y, 0.01f);
    h.Step(40);
    EXPECT_EQ(At().y, -1000.f);
    EXPECT_EQ(arrivals, 1) << "the replaced glide never arrives";
}

TEST_F(GlideTest, LockedGlidesRestoreTheViewsFlagsAlsoWhenOneReplacesAnother) {
    extender->disableDragWhileTweening = true;
    extender->Scroll({0, -3000}, 0.5f);
    EXPECT_FALSE(scroll->vertical);
    EXPECT_FALSE(scroll->horizontal);
    h.DragScreen({360, 500}, {360, 600}, 0.1f);  // ignored while locked
    EXPECT_TRUE(extender->IsGliding());
    // Replacing a locked glide first puts the flags back, so the new one
    // scrolls vertically and restores the real flags at the end.
    extender->Scroll({0, -1000}, 0.3f);
    h.Step(30);
    EXPECT_EQ(At().y, -1000.f);
    EXPECT_TRUE(scroll->vertical);
    EXPECT_FALSE(scroll->horizontal);

    // Stopped, too short, or cut by deactivation: the flags come back each time.
    extender->Scroll({0, -3000}, 0.5f);
    extender->StopScroll();
    EXPECT_TRUE(scroll->vertical);
    extender->Scroll({0, -1010}, 0.01f);
    EXPECT_TRUE(scroll->vertical);
    extender->Scroll({0, -3000}, 0.5f);
    view->SetActive(false);
    EXPECT_TRUE(scroll->vertical);
}

TEST_F(GlideTest, ContentPositionOfAWorldPointBringsItToTheViewsOrigin) {
    // A mark on the map 2300 px above the map's bottom edge, 100 px right of its middle.
    auto* mark = GameObject::CreateUI("Mark", &content->transform());
    mark->transform().SetLocalPosition({100, 2300, 0});
    Vector2 target = extender->ToContentPosition(mark->transform().Position().xy());
    EXPECT_EQ(target, (Vector2{-100, -2300}));
    content->SetLocalPosition({target.x, target.y, 0});
    Vector3 inView = view->transform().InverseTransformPoint(mark->transform().Position());
    EXPECT_NEAR(inView.x, 0, 1e-3f);
    EXPECT_NEAR(inView.y, 0, 1e-3f);
}

}  // namespace
