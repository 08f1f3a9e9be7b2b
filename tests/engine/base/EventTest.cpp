#include "engine/base/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

TEST(Event, ListenersRunInSubscriptionOrderWithChangesDuringInvoke) {
    eng::Event<int> event;
    std::vector<std::pair<char, int>> calls;  // (listener, argument)
    int idC = 0;
    event.Subscribe([&](int v) {
        calls.emplace_back('A', v);
        event.Unsubscribe(idC);  // C has not run yet: skipped this time
        event.Subscribe([&](int v) { calls.emplace_back('D', v); });
    });
    int idB = 0;
    idB = event.Subscribe([&](int v) {
        event.Unsubscribe(idB);  // removing itself while running is safe
        calls.emplace_back('B', v);
    });
    idC = event.Subscribe([&](int v) { calls.emplace_back('C', v); });

    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::pair<char, int>>{{'A', 1}, {'B', 1}}));
    calls.clear();
    event(2);  // the one D added in the first call runs now, after A, then A adds another
    EXPECT_EQ(calls, (std::vector<std::pair<char, int>>{{'A', 2}, {'D', 2}}));
    EXPECT_EQ(event.Count(), 3u);
}

TEST(Event, ListenerMayDestroyTheEvent) {
    auto event = std::make_unique<eng::Event<>>();
    bool secondRan = false;
    event->Subscribe([&] { event.reset(); });
    event->Subscribe([&] { secondRan = true; });
    event->Invoke();
    EXPECT_EQ(event, nullptr);
    EXPECT_FALSE(secondRan);
}

TEST(Event, ClearUnknownIdsAndEmptyListeners) {
    eng::Event<const std::string&> event;
    EXPECT_TRUE(event.Empty());
    EXPECT_EQ(event.Subscribe(nullptr), 0);
    EXPECT_TRUE(event.Empty());
    std::string seen;
    int id = event.Subscribe([&](const std::string& s) { seen += s; });
    event.Unsubscribe(id + 100);  // unknown: nothing happens
    event.Invoke("x");
    event.Clear();
    event.Invoke("y");
    EXPECT_EQ(seen, "x");
    EXPECT_TRUE(event.Empty());
    event.Unsubscribe(id);  // already gone
}
