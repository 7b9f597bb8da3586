// The frame's systems in their documented order, and the world's answer to
// "is anything moving or waiting?".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/input/TapGesture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// Steps a world through the Harness to check that a frame's systems run in a fixed order, and that
// World::Pending tells what still keeps the world busy. Each test begins in an empty scene with
// one camera. The order test collects callbacks from a single step in one list. The idle test
// starts one kind of activity at a time in the same world, checks its flag, lets it end and
// expects idle again, so each case must leave nothing behind for the next.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("FrameEmpty", [](Scene&) {});
        SceneManager::Register("FrameOther", [](Scene&) {});
        h.LoadScene("FrameEmpty");
        GameObject::Create("Main Camera")->AddComponent<Camera>();
    }
    engine::testing::Harness h;
};

TEST_F(FrameTest, SystemsRunInTheirOrderWhicheverWasUsedFirst) {
    std::vector<std::string> seen;
    // The dialogs are used before anything touches the input.
    h.ScriptDialogAnswer(0);
    Dialogs::ShowMessage("", "Hello", "OK", [&](int) { seen.push_back("dialog answer"); });
    auto* piece = GameObject::Create("Piece");
    piece->AddComponent<BoxCollider2D>()->size = {4, 4};
    piece->AddComponent<TapGesture>()->Tapped.Subscribe([&](TapGesture&) { seen.push_back("tap"); });
    // Short enough to complete within the single step below.
    tween::Move(piece->transform(), {1, 0, 0}, 0.01f).OnComplete(*piece, [&] { seen.push_back("tween"); });
    h.world().OnPhase(FramePhase::Input, [&] { seen.push_back("input hook"); });
    h.world().OnPhase(FramePhase::Tweens, [&] { seen.push_back("tween hook"); });
    // Down and up both arrive before the step, so the whole tap falls in one frame.
    Input::Get().PointerDown(0, {360, 640});
    Input::Get().PointerUp(0, {360, 640});
    h.Step();
    // The dialog was opened first, yet the tap comes before its answer. Within a phase the
    // engine's own work precedes the hooks: the tween completes before the tween hook is called.
    EXPECT_EQ(seen, (std::vector<std::string>{"tap", "dialog answer", "input hook", "tween", "tween hook"}));
}

// Serves two cases: merely added, it is a component waiting to start; its Wait keeps a routine
// alive for 0.1 s.
class Waiter : public Component {
public:
    Routine Wait() { co_await WaitForSeconds{0.1f}; }
};

TEST_F(FrameTest, TheWorldSaysWhatKeepsItFromBeingIdle) {
    using Activity = World::Activity;
    h.Step(2);
    EXPECT_FALSE(h.world().Pending().Any()) << "a settled scene is idle";

    // The flag is a pointer to the member of Activity that the case must raise. A negative settle
    // is a code, not a time: -1 has the loop answer a dialog, -2 has it release the held pointer.
    struct Case {
        const char* what;
        std::function<void()> start;
        bool Activity::*flag;
        float settle;  // seconds after which it is idle again
    };
    auto* holder = GameObject::Create("Holder");
    const Case cases[] = {
        {"a new component", [&] { GameObject::Create("New")->AddComponent<Waiter>(); }, &Activity::starts, 0},
        {"a tween",
         [&] {
             tween::Move(holder->transform(), {3, 0, 0}, 0.2f);
         },
         &Activity::tweens, 0.3f},
        {"a routine", [&] { holder->AddComponent<Waiter>()->StartRoutine(holder->GetComponent<Waiter>()->Wait()); },
         &Activity::routines, 0.2f},
        {"particles",
         [&] {
             auto* ps = GameObject::Create("Spark")->AddComponent<ParticleSystem>();
             ps->duration = 0.1f;
             ps->startLifetime = 0.1f;
             ps->Play();
         },
         &Activity::particles, 0.4f},
        {"an open dialog", [&] { Dialogs::ShowMessage("", "Saved"); }, &Activity::dialogs, -1},
        {"a deferred destroy", [&] { Destroy(GameObject::Create("Doomed")); }, &Activity::destroys, 0},
        {"a scene load", [&] { SceneManager::LoadSceneAsync("FrameOther"); }, &Activity::loads,
         // then the new screen settles before it takes a press
         0.1f + static_cast<float>(Input::kSceneSettleSeconds)},
        {"a pointer held",
         [&] {
             Input::Get().PointerDown(3, {10, 10});
         },
         &Activity::input, -2},
    };
    // The cases run in table order in one world; those that use holder come before the scene load.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        k.start();
        // Asked before any step, so the flag must rise as soon as the activity is started.
        auto a = h.world().Pending();
        EXPECT_TRUE(a.*k.flag);
        EXPECT_TRUE(a.Any());
        if (k.settle == -1) h.AnswerDialog(0);
        if (k.settle == -2) {
            h.Step();
            EXPECT_TRUE(h.world().Pending().input) << "held";
            Input::Get().PointerUp(3, {10, 10});
        }
        h.Step();
        // The negative codes become zero here, as their activity was ended by hand above. A timed
        // case gets longer than it needs: the 0.2 s tween has 0.3 s.
        h.StepSeconds(k.settle > 0 ? k.settle : 0);
        h.Step();
        EXPECT_FALSE(h.world().Pending().Any());
    }
}

}  // namespace
