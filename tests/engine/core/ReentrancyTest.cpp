// Every hook and callback that game code gets, crossed with every thing a
// hook may do to the world around it, done at once or deferred. Whatever
// happens, each component's hooks keep their order (created once, enable and
// disable in turn, started once while enabled, updated only while enabled
// and started, destroyed once and last, every created one destroyed when
// its scene goes), and the frame goes on.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// The order matters: a value is the index into Name's table and AllCases counts from 0 up to
// RoutineStep, so a new value needs a string at the same place and must not come after RoutineStep
// unless that loop's end moves too.
enum class When {
    OnCreate,
    OnEnable,
    OnStart,
    OnUpdate,
    OnDisable,
    OnDestroy,
    EventHandler,
    TweenCompletion,
    RoutineStep
};
// Ordered like When: the values index the second Name table, and Throw is the end of the loop in
// AllCases, so it has to stay last.
enum class Act {
    DestroySelf,
    DestroyParent,
    DestroySibling,
    DeactivateSelf,
    AddComponent,
    Instantiate,
    LoadScene,
    Throw
};
enum class Mode { Immediate, Deferred };

const char* Name(When w) {
    static const char* n[] = {"OnCreate",  "OnEnable",     "OnStart",         "OnUpdate",   "OnDisable",
                              "OnDestroy", "EventHandler", "TweenCompletion", "RoutineStep"};
    return n[static_cast<int>(w)];
}
const char* Name(Act a) {
    static const char* n[] = {"DestroySelf",  "DestroyParent", "DestroySibling", "DeactivateSelf",
                              "AddComponent", "Instantiate",   "LoadScene",      "Throw"};
    return n[static_cast<int>(a)];
}
// What the guard names the failing call.
const char* GuardWhat(When w) {
    // The lifecycle hooks take the default branch and are named as in the enum, so a throw in
    // OnStart is expected in the log as "OnStart failed", while the three callbacks have wordings
    // of their own.
    switch (w) {
        case When::EventHandler: return "event handler";
        case When::TweenCompletion: return "tween completion";
        case When::RoutineStep: return "routine";
        default: return Name(w);
    }
}

// Every hook of every recorder, in order, by recorder.
struct Journal {
    // The keys are recorder ids, not pointers, so a recorder's history can still be read after it
    // has been destroyed.
    std::map<int, std::vector<std::string>> hooks;
    // Rewritten at each hook, so the name last seen stands for the recorder at the end.
    std::map<int, std::string> names;
    int next = 0;
};
// Null outside a test. Recorder takes its id from here when constructed and checks the pointer
// again at each hook.
Journal* g_journal = nullptr;

class Recorder : public Component {
public:
    // Ids are handed out in construction order and not reused within a journal, so two recorders
    // never share a history. Without a journal the id is -1, and Note records nothing as long as
    // there is still none.
    Recorder() : id_(g_journal ? g_journal->next++ : -1) {}
    int updates = 0;

protected:
    void Note(const char* hook) {
        if (!g_journal) return;
        g_journal->hooks[id_].push_back(hook);
        // Name() without an argument is the member inherited through Component, not one of the
        // free overloads above.
        g_journal->names[id_] = Name();
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override {
        Note("update");
        ++updates;
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    int id_;
};

// Raises its event in every update.
class Shouter : public Recorder {
public:
    Event<> shout;

protected:
    void OnUpdate() override {
        Recorder::OnUpdate();
        // The subscriber runs inside this component's update, so an Actor that destroys its
        // sibling or parent from the handler destroys the object whose event is still being
        // raised.
        shout.Invoke();
    }
};

class Actor : public Recorder {
public:
    // The defaults would make the actor throw in OnCreate. The test therefore sets these three
    // while the actor's object is still inactive, before any hook can run.
    When when = When::OnCreate;
    Act act = Act::Throw;
    Mode mode = Mode::Immediate;
    // Makes the act happen once per actor, and tells the test that the chosen hook was reached.
    bool done = false;

    // The wait comes first so that Do runs in a resumed routine. Without it the act would happen
    // inside StartRoutine, which is still within OnStart.
    Routine Step() {
        co_await NextFrame{};
        Do(When::RoutineStep);
    }

protected:
    void OnCreate() override {
        Recorder::OnCreate();
        // The sibling must exist and carry its Shouter before the actor wakes. The subscription is
        // made before Do, so it is already in place when the act under test happens in OnCreate.
        if (auto* s = gameObject().Parent() ? gameObject().Parent()->transform().Find("Sibling") : nullptr)
            s->gameObject().GetComponent<Shouter>()->shout.Subscribe(*this, [this] { Do(When::EventHandler); });
        Do(When::OnCreate);
    }
    void OnEnable() override {
        // As in the other hooks, the base notes the hook before Do acts, so the journal has the
        // entry even when the act throws, and hooks that the act sets off are written after it.
        Recorder::OnEnable();
        Do(When::OnEnable);
    }
    void OnStart() override {
        Recorder::OnStart();
        // The tween and the routine are set going before Do, so an act in OnStart meets an actor
        // that already owns both. They provide the TweenCompletion and RoutineStep moments within
        // the test's first four steps.
        tween::Value(*this, 0.04f, [](float) {}).OnComplete(*this, [this] { Do(When::TweenCompletion); });
        StartRoutine(Step());
        Do(When::OnStart);
    }
    void OnUpdate() override {
        Recorder::OnUpdate();
        Do(When::OnUpdate);
    }
    void OnDisable() override {
        Recorder::OnDisable();
        Do(When::OnDisable);
    }
    void OnDestroy() override {
        Recorder::OnDestroy();
        Do(When::OnDestroy);
    }

private:
    // The mode matters here and in the scene load; the other acts ignore it.
    void Kill(GameObject* g) {
        if (mode == Mode::Immediate)
            DestroyImmediate(g);
        else
            Destroy(g);
    }
    // Each hook and callback reports itself here, and only the one equal to `when` goes on. The
    // callers do nothing after Do returns, which keeps them from touching an actor that its own
    // act has just destroyed.
    void Do(When now) {
        if (now != when || done) return;
        // Set before the act, because the act can run this actor's hooks again from within, and
        // because Throw leaves the function without returning to it.
        done = true;
        GameObject& self = gameObject();
        GameObject* parent = self.Parent();
        switch (act) {
            case Act::DestroySelf: Kill(&self); break;
            case Act::DestroyParent: Kill(parent); break;
            case Act::DestroySibling: Kill(&parent->transform().Find("Sibling")->gameObject()); break;
            case Act::DeactivateSelf: self.SetActive(false); break;
            case Act::AddComponent: self.AddComponent<Recorder>(); break;
            // The copy goes under the parent, not under the actor, so it does not depend on the
            // actor's own object.
            case Act::Instantiate: Instantiate(Resources::LoadTemplate("Reentry/Spawn"), &parent->transform()); break;
            case Act::LoadScene:
                // For a scene load, the deferred form is the asynchronous call.
                if (mode == Mode::Immediate)
                    SceneManager::LoadScene("ReentryOther");
                else
                    SceneManager::LoadSceneAsync("ReentryOther");
                break;
            case Act::Throw: throw std::runtime_error("reentry throw");
        }
    }
};

// Checks one recorder's hooks against the lifecycle's order.
void ExpectWellOrdered(const std::string& who, const std::vector<std::string>& hooks, bool mustBeDestroyed) {
    SCOPED_TRACE(who);
    // The four flags are a small state machine fed with the hooks in order. "create, enable,
    // start, update, disable, destroy" passes, and so does "create, destroy" for a component that
    // was never enabled. A failed ASSERT leaves only this function, so the caller still checks the
    // other recorders.
    bool created = false, enabled = false, started = false, destroyed = false;
    for (auto& h : hooks) {
        // Tested before anything else, so each hook after destroy fails, a second destroy
        // included.
        ASSERT_FALSE(destroyed) << h << " after destroy";
        if (h == "create") {
            ASSERT_FALSE(created) << "created twice";
            created = true;
            continue;
        }
        ASSERT_TRUE(created) << h << " before create";
        if (h == "enable") {
            ASSERT_FALSE(enabled) << "enabled twice";
            enabled = true;
        } else if (h == "disable") {
            ASSERT_TRUE(enabled) << "disabled while not enabled";
            enabled = false;
        } else if (h == "start") {
            // `started` is never set back, so a component that is disabled and enabled again must
            // not start a second time.
            ASSERT_TRUE(enabled && !started) << "start twice or while disabled";
            started = true;
        } else if (h == "update") {
            ASSERT_TRUE(enabled && started) << "update while disabled or before start";
        } else if (h == "destroy") {
            ASSERT_FALSE(enabled) << "destroyed without being disabled";
            destroyed = true;
        }
    }
    // A history may end without destroy only when the caller allows it, as it does for the
    // witness.
    if (mustBeDestroyed && created) {
        EXPECT_TRUE(destroyed) << "created and never destroyed";
    }
}

using Case = std::tuple<When, Act, Mode>;

class ReentrancyTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // Must come before the first recorder is made, or that recorder would get the id -1.
        g_journal = &journal;
        SceneManager::Register("ReentryEmpty", [](Scene&) {});
        SceneManager::Register("ReentryOther", [](Scene&) { GameObject::Create("Other")->AddComponent<Recorder>(); });
        Templates::Register("Reentry/Spawn", [](GameObject& root) { root.AddComponent<Recorder>(); });
        h.LoadScene("ReentryEmpty");
        auto* witnessObj = GameObject::Create("Witness");
        // The witness is kept across scene loads and no act is aimed at it, so its update count
        // shows whether frames still run, even when the act replaces the whole scene.
        witness = witnessObj->AddComponent<Recorder>();
        DontDestroyOnLoad(witnessObj);
    }
    // The fixture's members go in reverse order, the journal before the harness. With the pointer
    // cleared, a hook that runs while the harness goes down cannot write into a dead journal.
    void TearDown() override { g_journal = nullptr; }

    engine::testing::Harness h;
    Journal journal;
    Recorder* witness = nullptr;
};

// Builds a parent with a shouting sibling and an actor that has a child, lets the actor do its one
// act at the chosen moment, then checks three things: later frames run, the act had its effect,
// and each recorder's history is well ordered after the scene has gone.
TEST_P(ReentrancyTest, HooksKeepTheirOrderAndTheFrameGoesOn) {
    auto [when, act, mode] = GetParam();
    auto* parent = GameObject::Create("Parent");
    auto* sibling = GameObject::Create("Sibling", &parent->transform());
    sibling->AddComponent<Shouter>();
    auto* self = GameObject::Create("Actor", &parent->transform());
    // Inactive before the Actor is added, so its OnCreate waits until the case has been written
    // into it.
    self->SetActive(false);
    auto* actor = self->AddComponent<Actor>();
    GameObject::Create("ActorChild", &self->transform())->AddComponent<Recorder>();
    actor->when = when;
    actor->act = act;
    actor->mode = mode;
    // The raw pointers may dangle after the act. The Refs turn false once their object is
    // destroyed, so from here on they are asked first.
    Ref<GameObject> selfRef(self), parentRef(parent), siblingRef(sibling);

    self->SetActive(true);  // OnCreate, OnEnable
    h.Step(4);              // OnStart, OnUpdate, event, routine step, tween completion
    // Running frames brings neither of these two hooks about, so the test causes them itself,
    // provided the object is still there.
    if (when == When::OnDisable && selfRef) selfRef->SetActive(false);
    if (when == When::OnDestroy && selfRef) DestroyImmediate(selfRef.Get());
    // When the object is gone the actor must not be read. The short circuit sees to that, and a
    // vanished object is proof enough that the act ran.
    ASSERT_TRUE(!selfRef || actor->done) << "the hook under test never ran";

    int before = witness->updates;
    EXPECT_NO_THROW(h.Step(3));
    // Exactly one update per step: a frame cut short before the witness would give fewer than
    // three.
    EXPECT_EQ(witness->updates, before + 3) << "the frame goes on";

    switch (act) {
        case Act::DestroySelf: EXPECT_FALSE(selfRef); break;
        case Act::DestroyParent: EXPECT_FALSE(parentRef || selfRef || siblingRef); break;
        case Act::DestroySibling: EXPECT_FALSE(siblingRef); break;
        case Act::DeactivateSelf:
            // In the OnDestroy case the object is gone by now, so there is nothing left to ask.
            if (selfRef) {
                EXPECT_FALSE(selfRef->ActiveSelf());
            }
            break;
        case Act::AddComponent:
            if (selfRef) {
                // Two, because the Actor is itself a Recorder and the act added another.
                EXPECT_EQ(selfRef->GetComponents<Recorder>().size(), 2u);
            }
            break;
        case Act::Instantiate: EXPECT_NE(GameObject::Find("Spawn"), nullptr); break;
        case Act::LoadScene:
            EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "ReentryOther");
            EXPECT_FALSE(parentRef);
            break;
        case Act::Throw:
            // For the event handler the line reads "Actor: event handler failed: reentry throw":
            // object name, guard's name for the call, exception text.
            EXPECT_TRUE(
                h.log().Contains(LogLevel::Error, std::string("Actor: ") + GuardWhat(when) + " failed: reentry throw"));
            break;
    }
    // The other acts are legal at each of these moments, so they must leave no error behind.
    if (act != Act::Throw) {
        EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
    }

    // Everything but the kept witness goes with the scene.
    h.LoadScene("ReentryEmpty");
    h.Step(2);
    EXPECT_EQ(GameObject::Find("Actor"), nullptr);
    // Runs after the last scene change, so each recorder but the witness must have its destroy by
    // now, including those the act itself created.
    for (auto& [id, hooks] : journal.hooks)
        ExpectWellOrdered(journal.names[id] + "#" + std::to_string(id), hooks, journal.names[id] != "Witness");
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    auto [when, act, mode] = info.param;
    // Gives names such as OnUpdate_DestroySelf_Deferred. They must be unique within the suite and
    // hold only letters, digits and underscores, as GoogleTest demands.
    return std::string(Name(when)) + "_" + Name(act) + (mode == Mode::Immediate ? "" : "_Deferred");
}

// Deferred differs from immediate only where there is something to defer.
std::vector<Case> AllCases() {
    std::vector<Case> out;
    // Nine moments by eight acts give 72 immediate cases, and the four acts that can be deferred
    // add 36, so 108 in all.
    for (int w = 0; w <= static_cast<int>(When::RoutineStep); ++w)
        for (int a = 0; a <= static_cast<int>(Act::Throw); ++a) {
            auto act = static_cast<Act>(a);
            out.emplace_back(static_cast<When>(w), act, Mode::Immediate);
            if (act == Act::DestroySelf || act == Act::DestroyParent || act == Act::DestroySibling ||
                act == Act::LoadScene)
                out.emplace_back(static_cast<When>(w), act, Mode::Deferred);
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(AllHooks, ReentrancyTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
