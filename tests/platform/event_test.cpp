// Multicast events: order, removal during a raise, scoped subscriptions.
#include "platform/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace manifesto {
namespace {

// Records which callbacks an Event runs and in what order, while subscribers come and go, also in
// the middle of a raise. Further tests let the subscriber, the event or the event's owner be
// destroyed first.
TEST(Event, RaisesInTheOrderAddedAndNothingWithoutSubscribers) {
  Event<int> event;
  event.Raise(1);
  std::vector<int> calls;
  event.Add([&](int value) { calls.push_back(value * 10 + 1); });
  event.Add([&](int value) { calls.push_back(value * 10 + 2); });
  event.Raise(4);
  EXPECT_EQ(calls, (std::vector<int>{41, 42}));
}

TEST(Event, RemovalAndAdditionDuringARaise) {
  Event<> event;
  std::vector<int> calls;
  // Captured by reference, since the id exists only once the second callback has been added, after
  // the first.
  int second = 0;
  event.Add([&] {
    calls.push_back(1);
    // Takes effect within the running raise: the second callback is next in line and no longer
    // runs.
    event.Remove(second);
    event.Add([&] { calls.push_back(3); });
  });
  second = event.Add([&] { calls.push_back(2); });
  event.Raise();
  EXPECT_EQ(calls, std::vector<int>{1});
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));  // the 3 added by this raise waits for the next
}

TEST(Event, ScopedSubscriptionEndsWithItsSubscriber) {
  Event<> event;
  int calls = 0;
  {
    Subscription subscription = event.AddScoped([&] { ++calls; });
    event.Raise();
  }
  event.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, SubscriptionOutlivingItsEventLeavesTheNextEventAlone) {
  Subscription stale;
  {
    Event<> event;
    stale = event.AddScoped([] {});
  }
  // The next event hands out the same subscriber id; the stale handle must not reach it.
  Event<> next;
  int calls = 0;
  next.Add([&] { ++calls; });
  stale.Reset();
  next.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(Event, ACallbackMayDestroyTheEventsOwner) {
  struct Owner {
    Event<> changed;
  };
  auto owner = std::make_unique<Owner>();
  int after = 0;
  // Destroys the event while it is raising. The second callback still runs, so the raise cannot
  // depend on the event staying alive.
  owner->changed.Add([&] { owner.reset(); });
  owner->changed.Add([&] { ++after; });
  owner->changed.Raise();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace manifesto
