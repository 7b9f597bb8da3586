/*
 * Checks when component hooks run and what creation, activation, templates, reparenting and
 * destruction do to objects. Recorder components append each hook they get to a journal through
 * Note, which writes to whatever vector g_journal points at; the fixture aims it at its own. Tests
 * build objects, step the harness frame by frame and compare the journal with an exact list, often
 * clearing it first to leave out the setup hooks. The callbacks on a Recorder let a test create,
 * destroy, switch or throw from inside a hook, where the ordering rules are hardest to keep.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Set only between the fixture's SetUp and TearDown. While it is null, Note drops the entry, so a
// hook that runs outside a test body does no harm.
std::vector<std::string>* g_journal = nullptr;

void Note(const std::string& s) {
    if (g_journal) g_journal->push_back(s);
}

// Writes every hook it receives, tagged with its object's name.
class Recorder : public Component {
public:
    // Each callback runs after its hook has been journaled, so the entry is there even when the
    // callback throws or destroys the object. Create and enable have no callback: on an active
    // object both have already run when AddComponent returns the pointer to set one on.
    std::function<void(Recorder&)> onStart, onUpdate, onDisable, onDestroy;

protected:
    void OnCreate() override { Note(Name() + ".create"); }
    void OnEnable() override { Note(Name() + ".enable"); }
    void OnStart() override {
        Note(Name() + ".start");
        if (onStart) onStart(*this);
    }
    void OnUpdate() override {
        Note(Name() + ".update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override {
        Note(Name() + ".disable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Note(Name() + ".destroy");
        if (onDestroy) onDestroy(*this);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_journal = &journal;
        // The scene's builder adds nothing, so the journal starts with no hooks from scene
        // objects.
        SceneManager::Register("Empty", [](Scene&) {});
        h.LoadScene("Empty");
    }
    // The journal is declared after the harness and is therefore destroyed before it. Clearing the
    // pointer here keeps a hook that fires while the harness goes down from writing to a dead
    // vector.
    void TearDown() override { g_journal = nullptr; }
    engine::testing::Harness h;
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, HooksRunInOrderAndStartWaitsForTheNextFrame) {
    GameObject::Create("a")->AddComponent<Recorder>();
    // No frame has run yet: create and enable happen inside AddComponent itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable"}));
    // The first step runs start and then update; the second runs update alone, as start comes once
    // per component.
    h.Step();
    h.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update", "a.update"}));
}

TEST_F(LifecycleTest, NewComponentsStartBeforeTheFramesInput) {
    h.world().OnPhase(FramePhase::Input, [] { Note("input"); });
    GameObject::Create("a")->AddComponent<Recorder>();
    // Drops a.create and a.enable, so the list below is the work of one frame.
    journal.clear();
    h.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "input", "a.update"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsInTheFollowingFrame) {
    auto* spawner = GameObject::Create("spawner")->AddComponent<Recorder>();
    bool spawned = false;
    // The callback runs in both steps, and the flag keeps it to a single child. Both are captured
    // by reference, which holds because the steps run inside this test.
    spawner->onUpdate = [&](Recorder&) {
        if (!spawned) {
            spawned = true;
            GameObject::Create("child")->AddComponent<Recorder>();
        }
    };
    h.Step();  // spawner starts and updates, child is created
    journal.clear();
    h.Step();
    // The child's start comes before the spawner's update although the spawner is older: the
    // pending starts are all run before the first update of the frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.start", "spawner.update", "child.update"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringStartIsNotStartedInThatFrame) {
    auto* spawner = GameObject::Create("spawner")->AddComponent<Recorder>();
    spawner->onStart = [](Recorder&) { GameObject::Create("late")->AddComponent<Recorder>(); };
    h.Step();
    // The late object's create and enable are nested inside the spawner's start, because
    // AddComponent runs them at once. Its start and update are missing: the start pass already
    // under way does not pick it up, and an object that has not started is not updated.
    EXPECT_EQ(journal, (std::vector<std::string>{"spawner.create", "spawner.enable", "spawner.start", "late.create",
                                                 "late.enable", "spawner.update"}));
    journal.clear();
    h.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"late.start", "spawner.update", "late.update"}));
}

TEST_F(LifecycleTest, TemplateInstantiatedMidFrameCreatesTheWholeCopyBeforeAnyHook) {
    // The "built" note is the builder's last act. A hook that ran while the copy was still being
    // put together would land in front of it.
    Templates::Register("Test/Pair", [](GameObject& root) {
        root.AddComponent<Recorder>();
        auto* child = GameObject::Create("inner", &root.transform());
        child->AddComponent<Recorder>();
        Note("built");
    });
    auto* spawner = GameObject::Create("spawner")->AddComponent<Recorder>();
    spawner->onUpdate = [&](Recorder& r) {
        // The copy is named after the last part of the template's path. Looking it up by that name
        // stops the second step from making another.
        if (!GameObject::Find("Pair")) Instantiate(Resources::LoadTemplate("Test/Pair"));
    };
    h.Step();
    // Just the last five entries are compared, which leaves out the spawner's own hooks. The
    // parent gets both create and enable before the child gets either.
    std::vector<std::string> tail(journal.end() - 5, journal.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"built", "Pair.create", "Pair.enable", "inner.create", "inner.enable"}));
    journal.clear();
    h.Step();
    EXPECT_EQ(journal[0], "Pair.start");
    EXPECT_EQ(journal[1], "inner.start");
}

TEST_F(LifecycleTest, TemplateCopiesGoUnderAParentWithTheirOwnLayoutAndRootKind) {
    Templates::Register(
        "Test/Panel",
        [](GameObject& root) {
            root.transform().SetLocalPosition({5, 6, 0});
            root.rectTransform()->SetSizeDelta({300, 200});
        },
        TemplateRoot::UI);
    auto* parent = GameObject::CreateUI("canvas");
    // The offset tells the two ways of attaching apart. If the copy kept its world position
    // instead of its local one, its local x would come out as 5 - 100 = -95.
    parent->transform().SetLocalPosition({100, 0, 0});
    auto* copy = Instantiate(Resources::LoadTemplate("Test/Panel"), &parent->transform());
    ASSERT_NE(copy->rectTransform(), nullptr);
    EXPECT_EQ(copy->rectTransform()->SizeDelta(), Vector2(300, 200));
    EXPECT_EQ(copy->transform().LocalPosition(), Vector3(5, 6, 0)) << "the template's local layout is kept";
    EXPECT_EQ(copy->transform().Parent(), &parent->transform());
    // A name that was never registered ends in an exception, not in a null copy.
    EXPECT_THROW(Instantiate(Resources::LoadTemplate("Test/Nowhere")), MissingReference);
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
    auto* go = GameObject::Create("sleeper");
    // Switched off before the component is added, so AddComponent finds an inactive object and
    // holds back create and enable.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    h.Step();
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    // Activation runs the held-back hooks within the SetActive call; no step is needed. Switching
    // off below is just as immediate.
    EXPECT_EQ(journal, (std::vector<std::string>{"sleeper.create", "sleeper.enable"}));
    go->SetActive(false);
    EXPECT_EQ(journal.back(), "sleeper.disable");
}

// Switched off, the first component's OnDisable switches its object back on:
// that call wakes the object, and the switch-off stops there, so the later
// components and the children, never put to sleep, go on being updated.
TEST_F(LifecycleTest, AnOnDisableThatSwitchesItsObjectBackOnLeavesTheRestAwake) {
    auto* go = GameObject::Create("bouncer");
    auto* first = go->AddComponent<Recorder>();
    auto* second = go->AddComponent<Recorder>();
    auto* child = GameObject::Create("child", &go->transform())->AddComponent<Recorder>();
    first->onDisable = [](Recorder& r) {
        r.onDisable = nullptr;
        r.gameObject().SetActive(true);
    };
    // Gets the starts out of the way, so the journal below holds nothing but the switching.
    h.Step(2);
    journal.clear();
    go->SetActive(false);
    EXPECT_TRUE(go->ActiveInHierarchy());
    // The disable comes from the outer SetActive(false) and the enable from the SetActive(true)
    // nested in it. Both components log as "bouncer", so had the second been put to sleep too,
    // there would be another bouncer.disable.
    EXPECT_EQ(journal, (std::vector<std::string>{"bouncer.disable", "bouncer.enable"}))
        << "only the first went to sleep and woke again";
    for (Recorder* r : {first, second, child}) EXPECT_TRUE(r->isActiveAndEnabled()) << r->Name();
    journal.clear();
    h.Step();
    // Two components share the name, so one frame with both awake gives two entries.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "bouncer.update"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.update"), 1);
}

TEST_F(LifecycleTest, ActiveFlagPropagatesToChildren) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Recorder>();
    h.Step(2);
    parent->SetActive(false);
    // Switching the parent changes what the child is in the hierarchy but not the child's own
    // flag, which is what lets it come back by itself when the parent does.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    journal.clear();
    h.Step();
    EXPECT_TRUE(journal.empty()) << "no update below an inactive parent";
    // Find passes over objects that are inactive, even when just a parent is switched off.
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    parent->SetActive(true);
    // Waking again repeats enable alone; create has had its one run.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.enable"}));
}

TEST_F(LifecycleTest, ExceptionInOneHookDoesNotStopTheOthers) {
    auto* bad = GameObject::Create("bad")->AddComponent<Recorder>();
    bad->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    GameObject::Create("good")->AddComponent<Recorder>();
    h.Step(2);
    // The throwing hook fails in both frames, and the other object is still updated in each.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.update"), 2);
    // The log line is made of the object's name, the hook and the exception's text.
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "bad: OnUpdate failed: boom"));
}

TEST_F(LifecycleTest, MissingReferenceInAHookIsLoggedNotFatal) {
    auto* r = GameObject::Create("holder")->AddComponent<Recorder>();
    Ref<GameObject> empty;
    // Going through an empty Ref throws MissingReference before SetActive is reached, and the
    // hook's caller logs it as it does other exceptions.
    r->onStart = [&](Recorder&) { empty->SetActive(false); };
    h.Step();
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "holder: OnStart failed: reference not set"));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndImmediateDoesNot) {
    auto* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    auto* b = GameObject::Create("b");
    b->AddComponent<Recorder>();
    // A Ref notices when its object goes, so it can still be asked after the destruction, when the
    // raw pointers a and b may no longer be used.
    Ref<GameObject> ra(a), rb(b);
    Ref<Transform> childOfA(&GameObject::Create("a-child", &a->transform())->transform());
    h.Step();

    // Called between frames, so the frame whose end it waits for is the one run by the next Step.
    Destroy(a);
    EXPECT_TRUE(ra) << "Destroy takes effect at the end of the frame";
    DestroyImmediate(b);
    EXPECT_FALSE(rb);
    EXPECT_THROW(rb->Name(), MissingReference);
    h.Step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(childOfA) << "children go with their parent";
    EXPECT_NE(std::find(journal.begin(), journal.end(), "a.destroy"), journal.end());
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldOrLocalLayout) {
    auto* p = GameObject::Create("p");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalEulerAngles({0, 0, 90});
    auto* c = GameObject::Create("c");
    // World offset from the parent is (0, 5). Undoing the parent's 90 degree turn makes it (5, 0),
    // the local position expected below.
    c->transform().SetPosition({10, 5, 0});

    c->transform().SetParent(&p->transform(), true);
    EXPECT_NEAR(c->transform().Position().x, 10, 1e-4);
    EXPECT_NEAR(c->transform().Position().y, 5, 1e-4);
    EXPECT_NEAR(c->transform().LocalPosition().x, 5, 1e-4);  // rotated parent: world +y is local +x
    // The world rotation is kept as well: the child's local turn has to become -90 to cancel the
    // parent's 90.
    EXPECT_NEAR(c->transform().EulerAngles().z, 0, 1e-3);

    auto* d = GameObject::Create("d");
    d->transform().SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world ones follow: (1, 0) turned by 90 degrees is
    // (0, 1), and adding the parent's (10, 0) gives (10, 1).
    d->transform().SetParent(&p->transform(), false);
    EXPECT_EQ(d->transform().LocalPosition(), Vector3(1, 0, 0));
    EXPECT_NEAR(d->transform().Position().x, 10, 1e-4);
    EXPECT_NEAR(d->transform().Position().y, 1, 1e-4);
}

TEST_F(LifecycleTest, SiblingOrderAndComponentLookup) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", &root->transform());
    auto* b = GameObject::Create("b", &root->transform());
    auto* deep = GameObject::Create("deep", &a->transform());
    deep->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    // The children were a, b and are now b, a, so a search that still used creation order would
    // find "deep" first.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(root->transform().GetChild(0), &b->transform());
    EXPECT_EQ(root->transform().GetChild(1), &a->transform());
    // Self first, then children depth-first in sibling order.
    EXPECT_EQ(&root->GetComponentInChildren<Recorder>()->gameObject(), b);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    // The Recorder on "deep" was added before the one on b, yet b is found: the search goes by
    // place in the hierarchy, not by age.
    EXPECT_EQ(&GameObject::FindObjectOfType<Recorder>()->gameObject(), b);
    EXPECT_EQ(root->transform().Find("a/deep"), &deep->transform());
}

TEST_F(LifecycleTest, RefsToComponentsEmptyWhenTheirObjectGoes) {
    auto* go = GameObject::Create("x");
    Ref<Recorder> r(go->AddComponent<Recorder>());
    // A Ref to the base class made from a Ref to the derived one follows the same component and
    // empties along with it.
    Ref<Component> asBase = r;
    EXPECT_TRUE(asBase);
    DestroyImmediate(go);
    EXPECT_FALSE(r);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(r == nullptr);
}

TEST_F(LifecycleTest, TeardownHooksThatDestroyAgainRunOnce) {
    // A child whose OnDisable destroys its parent while the child itself is
    // being destroyed; a parent whose OnDestroy destroys its own object.
    auto* parent = GameObject::Create("parent");
    auto* parentRec = parent->AddComponent<Recorder>();
    auto* child = GameObject::Create("child", &parent->transform());
    auto* childRec = child->AddComponent<Recorder>();
    childRec->onDisable = [parent](Recorder&) { DestroyImmediate(parent); };
    parentRec->onDestroy = [parent](Recorder&) { DestroyImmediate(parent); };
    h.Step();
    journal.clear();
    // The child's disable destroys the parent, whose teardown runs to its end inside that call. It
    // leaves out the child, already being destroyed, and its own second DestroyImmediate does
    // nothing. Then control returns and the child gets its destroy, so each hook appears once.
    DestroyImmediate(child);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"child.disable", "parent.disable", "parent.destroy", "child.destroy"}));
    EXPECT_EQ(GameObject::Find("parent"), nullptr);
    // Runs a frame with both objects gone, so that anything still listed for update would be
    // touched here.
    h.Step();
}

TEST_F(LifecycleTest, ComponentAddedWhileItsObjectIsDestroyedGetsNoHooks) {
    auto* go = GameObject::Create("dying");
    auto* rec = go->AddComponent<Recorder>();
    rec->onDestroy = [](Recorder& r) { r.gameObject().AddComponent<Recorder>(); };
    journal.clear();
    DestroyImmediate(go);
    // The added Recorder would log under the same name, so a create or enable of its own would
    // show up as an extra entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"dying.disable", "dying.destroy"}));
}

}  // namespace
