/*
 * Checks how an event treats its handlers when they unsubscribe, subscribe, throw or destroy
 * objects in the middle of a call. The first tests use an event alone. Those on the fixture load
 * an empty scene first, because they bind handlers to components and need real objects to destroy.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"

using engine::Event;
using engine::Subscription;

TEST(EventTest, HandlersRunInSubscriptionOrderAndMayUnsubscribeThemselves) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared before the handler because the lambda captures it by reference; the real id is only
    // known once Subscribe returns.
    Subscription self = 0;
    e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    self = e.Subscribe([&](int v) {
        calls.push_back("b" + std::to_string(v));
        e.Unsubscribe(self);
    });
    e.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    // The second handler removes itself during this call, yet the third must still run; the next
    // call then yields only a2 and c2.
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
}

TEST(EventTest, HandlerRemovedByAnEarlierOneIsSkippedAndNewOnesWaitForTheNextCall) {
    Event<> e;
    int later = 0, added = 0;
    Subscription victim = 0;
    // Removes a handler whose turn has not come yet and adds a new one, both while the event is
    // going through its list.
    e.Subscribe([&] {
        e.Unsubscribe(victim);
        e.Subscribe([&] { ++added; });
    });
    victim = e.Subscribe([&] { ++later; });
    e.Invoke();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(e.HasSubscribers());
    e.Clear();
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(EventTest, EveryHandlerIsGuardedOnItsOwn) {
    engine::Log::Capture log;
    // Keeps the expected error off the output; the capture must still record it.
    engine::Log::SetPrinting(false);
    Event<int> e;
    std::vector<int> seen;
    e.Subscribe([&](int v) { seen.push_back(v); });
    e.Subscribe([](int) { throw std::runtime_error("second handler broke"); });
    e.Subscribe([&](int v) { seen.push_back(v * 10); });
    EXPECT_NO_THROW(e.Invoke(3));
    engine::Log::SetPrinting(true);
    EXPECT_EQ(seen, (std::vector<int>{3, 30}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "second handler broke"));
}

namespace {

// The event is a member of the component, so destroying the object destroys the event too.
class Listener : public engine::Component {
public:
    engine::Event<> shout;
    int heard = 0;
};

class EventOwnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Register("EventEmpty", [](engine::Scene&) {});
        h.LoadScene("EventEmpty");
    }
    engine::testing::Harness h;
};

TEST_F(EventOwnerTest, HandlerBoundToAnOwnerIsSkippedAndDroppedOnceTheOwnerIsGone) {
    Event<int> e;
    auto* a = engine::GameObject::Create("a")->AddComponent<Listener>();
    auto* b = engine::GameObject::Create("b")->AddComponent<Listener>();
    e.Subscribe(*a, [a](int) { ++a->heard; });
    e.Subscribe(*b, [b](int) { ++b->heard; });
    e.Invoke(1);
    // Frees the object at once, while the event still holds a handler with a pointer to it.
    engine::DestroyImmediate(&a->gameObject());
    e.Invoke(2);  // a's handler would touch freed memory
    EXPECT_EQ(b->heard, 2);
    // Only b's handler is left: the call with 2 skipped the dead owner's handler and also removed
    // it.
    EXPECT_EQ(e.SubscriberCount(), 1u) << "the dead owner's handler is dropped";
    // A throwing bound handler is reported with its owner's name.
    e.Subscribe(*b, [](int) { throw std::runtime_error("bound handler broke"); });
    e.Invoke(3);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "b: event handler failed: bound handler broke"));
}

TEST_F(EventOwnerTest, HandlerMayDestroyTheObjectThatHoldsTheEvent) {
    auto* holder = engine::GameObject::Create("holder")->AddComponent<Listener>();
    int after = 0;
    // Destroys the event while its own Invoke is running, so Invoke must not read the event's
    // members afterwards.
    holder->shout.Subscribe([&] { engine::DestroyImmediate(&holder->gameObject()); });
    // Bound to the holder, which is gone by its turn; running it would write to freed memory.
    holder->shout.Subscribe(*holder, [&] { ++holder->heard; });
    // Has no owner and touches only a local of the test, so it can still run after the holder is
    // gone.
    holder->shout.Subscribe([&] { ++after; });
    holder->shout.Invoke();
    EXPECT_EQ(after, 1) << "handlers subscribed before the call still run";
    EXPECT_EQ(engine::GameObject::Find("holder"), nullptr);
}

}  // namespace
