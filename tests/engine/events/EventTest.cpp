/*
 * Checks that an event's list of handlers may change while it is being raised, and that odd tokens
 * and null handlers do no harm. Handlers record their calls, and a second raise shows which
 * changes took hold.
 */
#include "engine/events/Event.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using engine::Event;
using engine::SubscriptionToken;
using testing::ElementsAre;

namespace {

TEST(Event, HandlersMayUnsubscribeThemselvesOthersOrEverythingWhileItRaises) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared first and captured by reference, because a token is known only after Subscribe has
    // returned.
    SubscriptionToken self = 0, later = 0;
    self = event.Subscribe([&](int v) {
        calls.push_back("self " + std::to_string(v));
        event.Unsubscribe(self);
    });
    event.Subscribe([&](int) {
        calls.push_back("remover");
        event.Unsubscribe(later);
        event.Subscribe([&](int) { calls.push_back("added"); });
    });
    later = event.Subscribe([&](int) { calls.push_back("later"); });

    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre("self 1", "remover"))
        << "removed before its turn: not called; added: next time";
    calls.clear();
    // The remover runs again and subscribes another handler, which once more waits for the next
    // raise, so "added" appears once.
    event.Raise(2);
    EXPECT_THAT(calls, ElementsAre("remover", "added"));
}

TEST(Event, ClearingInsideARaiseStopsTheRestAndEmptiesTheList) {
    Event<> event;
    int calls = 0;
    event.Subscribe([&] {
        ++calls;
        event.Clear();
    });
    event.Subscribe([&] { ++calls; });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.Empty());
}

TEST(Event, UnknownTokensAndEmptyHandlersAreHarmless) {
    Event<> event;
    EXPECT_EQ(event.Subscribe(nullptr), 0u);
    int calls = 0;
    const auto token = event.Subscribe([&] { ++calls; });
    event.Unsubscribe(token + 100);
    event.Unsubscribe(0);
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
