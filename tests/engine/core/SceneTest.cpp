#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

class Marker : public Component {
public:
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
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(GameObject::Find("first-object"), nullptr);
    h.Step();  // completes at the end of the next frame, never in the frame it was started
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(GameObject::Find("first-object"), nullptr);
    EXPECT_NE(GameObject::Find("second-object"), nullptr);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Second");
}

TEST_F(SceneTest, AsyncLoadStartedDuringAFrameWaitsForALaterFrame) {
    h.LoadScene("First");
    std::shared_ptr<AsyncOperation> op;
    class Loader : public Component {
    public:
        std::shared_ptr<AsyncOperation>* op = nullptr;
    protected:
        void OnUpdate() override {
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
    h.Step(2);
    EXPECT_NE(GameObject::Find("second-object"), nullptr);
    EXPECT_EQ(GameObject::Find("loader"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    h.LoadScene("First");
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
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
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(GameObject::Find("first-object"), nullptr);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "Scene 'Nowhere' is not registered"));
}

}  // namespace
