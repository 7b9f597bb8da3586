#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::Subscription;

TEST(EventTest, HandlersRunInSubscriptionOrderAndMayUnsubscribeThemselves) {
    Event<int> e;
    std::vector<std::string> calls;
    Subscription self = 0;
    e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    self = e.Subscribe([&](int v) {
        calls.push_back("b" + std::to_string(v));
        e.Unsubscribe(self);
    });
    e.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
}

TEST(EventTest, HandlerRemovedByAnEarlierOneIsSkippedAndNewOnesWaitForTheNextCall) {
    Event<> e;
    int later = 0, added = 0;
    Subscription victim = 0;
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
