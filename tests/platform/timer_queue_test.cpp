// The timer queue against a plain sorted reference: near, far, zero and equal waits.
#include "platform/timer_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/random.h"

namespace manifesto {
namespace {

TEST(TimerQueue, WakesEveryWaitAtItsTimeInWakeOrder) {
  TimerQueue queue;
  Random random(3);
  std::vector<TimedWait> reference;
  std::uint64_t sequence = 0;
  auto push = [&](double wake, std::uint64_t frame) {
    const TimedWait wait{wake, sequence, frame, static_cast<std::uint32_t>(sequence), 1};
    ++sequence;
    queue.Push(wait);
    reference.push_back(wait);
  };
  // Near waits, waits beyond the ring (up to 300 s), and many equal wake times.
  for (int i = 0; i < 2000; ++i) push(random.Range(0.0f, 300.0f), 0);
  for (int i = 0; i < 50; ++i) push(5.0, 0);

  std::vector<TimedWait> woken;
  double now = 0;
  std::uint64_t frame = 1;
  // Uneven steps, as with a changing time scale.
  while (now < 301) {
    now += random.Range(0.0f, 0.05f);
    std::vector<TimedWait> due;
    queue.TakeDue(now, frame++, due);
    for (const auto& wait : due) {
      EXPECT_LE(wait.wakeTime, now);
      EXPECT_GT(wait.wakeTime, now - 0.06);  // never late by more than one step
    }
    woken.insert(woken.end(), due.begin(), due.end());
  }
  EXPECT_TRUE(queue.Empty());
  std::sort(reference.begin(), reference.end(), [](const TimedWait& a, const TimedWait& b) {
    return a.wakeTime != b.wakeTime ? a.wakeTime < b.wakeTime : a.sequence < b.sequence;
  });
  ASSERT_EQ(woken.size(), reference.size());
  for (std::size_t i = 0; i < woken.size(); ++i) EXPECT_EQ(woken[i].sequence, reference[i].sequence) << i;
}

TEST(TimerQueue, AWaitScheduledInTheCurrentFrameWaitsForTheNext) {
  TimerQueue queue;
  queue.Push({0.5, 0, 7, 1, 1});
  std::vector<TimedWait> due;
  queue.TakeDue(1.0, 7, due);
  EXPECT_TRUE(due.empty());
  queue.TakeDue(1.0, 8, due);
  EXPECT_EQ(due.size(), 1u);
}

}  // namespace
}  // namespace manifesto
