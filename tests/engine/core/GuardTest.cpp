// The guard around calls into game code: each call on its own, the failure
// reported with the object's name even when the call destroyed the object.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// A name long enough to live on the heap, so a report through freed memory shows.
const std::string kLongName = "A rather long object name that will not fit in place";

// Destroys its own object and then throws, from the one hook named in the field; the other hooks
// return at once. An empty name matches none of them.
class SelfDestroyer : public Component {
public:
    std::string hook;  // the hook that destroys the object and then throws

protected:
    void OnEnable() override { Act("OnEnable"); }
    void OnStart() override { Act("OnStart"); }
    void OnUpdate() override { Act("OnUpdate"); }
    void OnDisable() override { Act("OnDisable"); }

private:
    void Act(const char* now) {
        if (hook != now) return;
        // Cleared first, so that an OnDisable called by the destroy finds no match and does not
        // enter this branch again. After the destroy no member may be touched; the throw uses only
        // a literal.
        hook.clear();
        DestroyImmediate(&gameObject());
        throw std::runtime_error("broke after destroying itself");
    }
};

class GuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("GuardEmpty", [](Scene&) {});
        h.LoadScene("GuardEmpty");
    }
    engine::testing::Harness h;
};

TEST_F(GuardTest, HookThatDestroysItsObjectAndThrowsIsReportedWithTheName) {
    for (std::string hook : {"OnEnable", "OnStart", "OnUpdate", "OnDisable"}) {
        SCOPED_TRACE(hook);
        // Emptied each round, so a report from the previous hook cannot satisfy this one's check.
        h.log().Clear();
        auto* obj = GameObject::Create(kLongName);
        // Inactive while the component is added, which leaves time to name the hook before
        // OnEnable can run.
        obj->SetActive(false);
        auto* c = obj->AddComponent<SelfDestroyer>();
        c->hook = hook;
        obj->SetActive(true);
        h.Step(2);
        // Only in this case is the object still there after the steps; in the others obj already
        // points to a destroyed object and must not be used.
        if (hook == "OnDisable") obj->SetActive(false);
        h.Step();
        EXPECT_TRUE(
            h.log().Contains(LogLevel::Error, kLongName + ": " + hook + " failed: broke after destroying itself"));
        EXPECT_EQ(GameObject::Find(kLongName), nullptr);
    }
}

// The count of 2 comes from one hook after the throwing one in the same phase and one in Cleanup,
// so neither the rest of the phase nor the later phase was cut off.
TEST_F(GuardTest, ThrowingPhaseHookIsLoggedAndTheFrameGoesOn) {
    int later = 0;
    h.world().OnPhase(FramePhase::Tweens, [] { throw std::runtime_error("phase hook broke"); });
    h.world().OnPhase(FramePhase::Tweens, [&] { ++later; });
    h.world().OnPhase(FramePhase::Cleanup, [&] { ++later; });
    EXPECT_NO_THROW(h.Step());
    EXPECT_EQ(later, 2);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "phase hook broke"));
}

class RoutineSelfDestroyer : public Component {
public:
    Routine Body() {
        // Suspends first, so the destroy and the throw happen when the routine is resumed, not
        // inside the StartRoutine call in OnStart.
        co_await NextFrame{};
        DestroyImmediate(&gameObject());
        throw std::runtime_error("routine broke");
    }

protected:
    void OnStart() override { StartRoutine(Body()); }
};

TEST_F(GuardTest, RoutineThatDestroysItsObjectAndThrowsIsReportedWithTheName) {
    GameObject::Create(kLongName)->AddComponent<RoutineSelfDestroyer>();
    h.Step(4);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, kLongName + ": routine failed: routine broke"));
}

}  // namespace
