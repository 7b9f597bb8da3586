/*
 * Checks how scenes replace each other and what survives, using small scenes whose builders create
 * named objects. The tests load a scene, step frames, and look objects up by name to see when the
 * old scene goes and the new one comes. Marker counts destructions across objects, which tells a
 * kept object from one that was destroyed. Counter records how often each hook ran, which shows
 * that things made during a build are woken exactly once. Loads are asked for between frames, from
 * an update and from within a builder, because the moment of completion differs.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

class Marker : public Component {
public:
    // Static, so the count outlives the components it counts. It also outlives a test, which is
    // why SetUp sets it back to 0.
    static inline int destroyed = 0;

protected:
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Marker::destroyed = 0;
        SceneManager::Register("First", [](Scene&) {
            GameObject::Create("first-object")->AddComponent<Marker>();
            auto* kept = GameObject::Create("kept");
            // The kept object has a Marker too, so if a load destroyed it by mistake the count
            // would show it.
            kept->AddComponent<Marker>();
            DontDestroyOnLoad(kept);
        });
        SceneManager::Register("Second", [](Scene&) { GameObject::Create("second-object")->AddComponent<Marker>(); });
        SceneManager::Register("Overlay", [](Scene&) { GameObject::Create("overlay-object"); });
    }
    engine::testing::Harness h;
};

TEST_F(SceneTest, AsyncSingleLoadReplacesAllButKeptObjectsOnlyWhenItCompletes) {
    h.LoadScene("First");
    h.Step();
    auto op = SceneManager::LoadSceneAsync("Second");
    // No frame has run since the request, so the old scene must still be whole.
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(GameObject::Find("first-object"), nullptr);
    h.Step();  // completes at the end of the next frame, never in the frame it was started
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(GameObject::Find("first-object"), nullptr);
    EXPECT_NE(GameObject::Find("second-object"), nullptr);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    // Only first-object's Marker was destroyed; the one on the kept object lives on.
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Second");
}

TEST_F(SceneTest, AsyncLoadStartedDuringAFrameWaitsForALaterFrame) {
    h.LoadScene("First");
    std::shared_ptr<AsyncOperation> op;
    class Loader : public Component {
    public:
        // A local class cannot use the test's automatic variables, so it gets a pointer to the
        // test's handle.
        std::shared_ptr<AsyncOperation>* op = nullptr;

    protected:
        void OnUpdate() override {
            // The handle is empty only before the first request, so later updates do not ask
            // again.
            if (!*op) *op = SceneManager::LoadSceneAsync("Second");
        }
    };
    auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
    loader->op = &op;
    h.Step();  // the loader starts and asks for the load in its first update
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->IsDone());
    h.Step();
    EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneTest, SyncLoadDuringAFrameCompletesAtItsEnd) {
    h.LoadScene("First");
    class Loader : public Component {
    protected:
        void OnUpdate() override {
            SceneManager::LoadScene("Second");
            EXPECT_NE(GameObject::Find("first-object"), nullptr) << "the running scene stays until the frame ends";
        }
    };
    GameObject::Create("loader")->AddComponent<Loader>();
    // The first step runs the loader and replaces the scene at its end. The loader goes with that
    // scene, so the second step does not ask for the load again.
    h.Step(2);
    EXPECT_NE(GameObject::Find("second-object"), nullptr);
    EXPECT_EQ(GameObject::Find("loader"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    h.LoadScene("First");
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    // No step is needed: asked for between frames, the additive load is complete when the call
    // returns.
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "First");
    EXPECT_NE(GameObject::Find("overlay-object"), nullptr);
    EXPECT_NE(GameObject::Find("first-object"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndNothingChanges) {
    h.LoadScene("First");
    SceneManager::LoadScene("Nowhere");
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    h.Step(3);
    // An unknown name still gives a handle that can be asked, but it does not become done.
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(GameObject::Find("first-object"), nullptr);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "Scene 'Nowhere' is not registered"));
}

// Counts its hooks.
class Counter : public Component {
public:
    int creates = 0, starts = 0, updates = 0, destroys = 0;

protected:
    void OnCreate() override { ++creates; }
    void OnStart() override { ++starts; }
    void OnUpdate() override { ++updates; }
    void OnDestroy() override { ++destroys; }
};

TEST_F(SceneTest, EverythingMadeDuringABuildWakesKeptObjectsIncluded) {
    Templates::Register("Build/Inner", [](GameObject& root) { root.AddComponent<Counter>(); });
    // One template covers three ways to make an object during a build: the template's own root, a
    // separate root object, and a nested template without a parent. They are later found as
    // "Outer", "helper" and "Inner", an instance being named after the last part of its template's
    // path.
    Templates::Register("Build/Outer", [](GameObject& root) {
        root.AddComponent<Counter>();
        GameObject::Create("helper")->AddComponent<Counter>();  // a root of its own
        Instantiate(Resources::LoadTemplate("Build/Inner"));    // without a parent
    });
    SceneManager::Register("Builds", [](Scene&) {
        auto* keeper = GameObject::Create("keeper");
        keeper->AddComponent<Counter>();
        // Kept while its scene is still being built, so it must be woken although it is to outlive
        // that scene.
        DontDestroyOnLoad(keeper);
        Instantiate(Resources::LoadTemplate("Build/Outer"));
    });
    h.LoadScene("Builds");
    h.Step(2);
    for (const char* name : {"keeper", "Outer", "helper", "Inner"}) {
        SCOPED_TRACE(name);
        auto* obj = GameObject::Find(name);
        ASSERT_NE(obj, nullptr);
        auto* c = obj->GetComponent<Counter>();
        // Exactly 1: an object reached both through its own template and through the scene build
        // must not be woken twice.
        EXPECT_EQ(c->creates, 1);
        EXPECT_EQ(c->starts, 1);
        // Two steps give two updates, so the object started in the first frame and was updated in
        // that same frame.
        EXPECT_EQ(c->updates, 2);
    }
    // A template instantiated outside any scene build wakes all it made too.
    h.log().Clear();
    Instantiate(Resources::LoadTemplate("Build/Outer"));
    // Four from the scene (keeper, Outer, helper, Inner) and three from the second Outer with its
    // helper and Inner. No step has run since, so their create hooks must already have run inside
    // Instantiate.
    EXPECT_EQ(GameObject::FindObjectsOfType<Counter>().size(), 7u);
    for (auto* c : GameObject::FindObjectsOfType<Counter>()) EXPECT_EQ(c->creates, 1);
}

TEST_F(SceneTest, LoadAskedByASceneBuilderRunsAfterTheBuild) {
    SceneManager::Register("Redirect", [](Scene&) {
        GameObject::Create("redirect-object")->AddComponent<Counter>();
        // The call only notes the request: the builder goes on, and the object below still joins
        // this scene before it is replaced.
        SceneManager::LoadScene("Second");
        GameObject::Create("built-after-the-ask")->AddComponent<Marker>();
    });
    h.LoadScene("Redirect");
    // Checked without a step, so the redirect is finished when the harness's load returns.
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Second");
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_NE(GameObject::Find("second-object"), nullptr);
    EXPECT_EQ(GameObject::Find("redirect-object"), nullptr);
    EXPECT_EQ(GameObject::Find("built-after-the-ask"), nullptr);
    EXPECT_EQ(Marker::destroyed, 1) << "the redirecting scene was built whole, woken, then replaced";
    h.Step();
}

}  // namespace
