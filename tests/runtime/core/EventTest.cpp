/*
 * Covers how Event calls its handlers: in subscription order, with handlers that subscribe,
 * unsubscribe, raise again or destroy the event while it is dispatching. It also covers how
 * handles and scoped subscriptions end. The tests record calls in a vector or counter and compare
 * it after each raise.
 */
#include "runtime/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Runtime;

TEST(Event, RaisesInSubscriptionOrderAndUnsubscribesByHandle)
{
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    EventHandle first =
        event.Subscribe([&](int n, const std::string& s) { calls.push_back("1:" + s + std::to_string(n)); });
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("2:" + s + std::to_string(n)); });
    event.Raise(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"1:x7", "2:x7"}));
    EXPECT_TRUE(event.Unsubscribe(first));
    // A used or default handle matches no subscriber, so Unsubscribe reports false and leaves the
    // others alone.
    EXPECT_FALSE(event.Unsubscribe(first));
    EXPECT_FALSE(event.Unsubscribe(EventHandle{}));
    event.Raise(8, "y");
    EXPECT_EQ(calls.back(), "2:y8");
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(Event, HandlersMayChangeSubscriptionsWhileDispatching)
{
    Event<> event;
    std::vector<std::string> calls;
    EventHandle self, other, added;
    self = event.Subscribe(
        [&]
        {
            calls.push_back("self");
            event.Unsubscribe(self); // ends itself mid-call
            // A removal takes effect within the current raise: "other" was subscribed when the
            // raise began, yet it is skipped.
            event.Unsubscribe(other);
            added = event.Subscribe([&] { calls.push_back("added"); });
        });
    other = event.Subscribe([&] { calls.push_back("other"); });
    event.Subscribe([&] { calls.push_back("last"); });

    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"})) << "new subscribers wait for the next raise";
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "added"}));
    EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST(Event, NestedRaiseAndUnsubscribingAPendingSubscriber)
{
    Event<int> event;
    std::vector<int> seen;
    EventHandle pending;
    event.Subscribe(
        [&](int depth)
        {
            seen.push_back(depth);
            if (depth == 0)
            {
                // Still pending when the nested raise runs, because the outer dispatch has not
                // ended, so it is not called there. It is removed before that dispatch finishes,
                // so 99 never appears.
                pending = event.Subscribe([&](int) { seen.push_back(99); });
                event.Raise(1);
                EXPECT_TRUE(event.Unsubscribe(pending));
            }
        });
    event.Raise(0);
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(Event, ScopedSubscriptionEndsWithItsScopeAndSurvivesTheEvent)
{
    int calls = 0;
    Event<> event;
    {
        ScopedSubscription sub = event.SubscribeScoped([&] { ++calls; });
        // Moving hands over the duty to unsubscribe. If both objects kept it, the handler could be
        // ended by the wrong scope.
        ScopedSubscription moved = std::move(sub);
        EXPECT_FALSE(sub.IsActive());
        EXPECT_TRUE(moved.IsActive());
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);

    auto owned = std::make_unique<Event<>>();
    ScopedSubscription outlives = owned->SubscribeScoped([&] { ++calls; });
    // The subscription has to notice that its event is gone, since its own destructor runs later.
    owned.reset();
    EXPECT_FALSE(outlives.IsActive());
    outlives.Reset(); // no event left: nothing to do, no crash
}

TEST(Event, HandlerMayDestroyTheEventsOwner)
{
    struct Model
    {
        Event<> OnChanged;
    };
    auto model = std::make_unique<Model>();
    int after = 0;
    // Destroys the Event inside its own Raise. The second handler must still be called, so
    // dispatch cannot depend on the Event object once a handler has returned.
    model->OnChanged.Subscribe([&] { model.reset(); });
    model->OnChanged.Subscribe([&] { ++after; });
    model->OnChanged.Raise();
    EXPECT_EQ(model, nullptr);
    EXPECT_EQ(after, 1) << "the dispatch in progress finishes";
}
