// Waiting routines ordered by wake time: a ring of buckets one frame wide for the near future and a
// heap for the far future, so scheduling and waking cost O(1) for the usual second-long waits.
// Waits live in a node pool, so a running game schedules without reaching the heap.
#pragma once

#include <cstdint>
#include <vector>

namespace manifesto {

struct TimedWait {
  double wakeTime;
  std::uint64_t sequence;  // equal wake times wake in the order they were scheduled
  std::uint64_t frame;     // the frame that scheduled it
  std::uint32_t slot;
  std::uint32_t generation;
};

class TimerQueue {
 public:
  static constexpr double kBucketWidth = 1.0 / 60.0;
  static constexpr std::size_t kBucketCount = 4096;  // about 68 seconds ahead

  TimerQueue();

  void Push(const TimedWait& wait);
  // Moves every wait due at `now` into `due`, in wake order, except those scheduled in `frame`
  // (a wait never ends in the frame that started it).
  void TakeDue(double now, std::uint64_t frame, std::vector<TimedWait>& due);
  bool Empty() const { return size_ == 0; }

 private:
  static constexpr std::int32_t kNone = -1;

  struct Node {
    TimedWait wait;
    std::int32_t next;
  };

  static std::int64_t BucketOf(double time);
  std::int32_t& Head(std::int64_t bucket);
  void Link(std::int64_t bucket, const TimedWait& wait);

  std::vector<Node> nodes_;
  std::int32_t free_ = kNone;
  std::vector<std::int32_t> heads_;
  std::vector<TimedWait> far_;  // min-heap by wake time
  std::int64_t cursor_ = 0;     // first bucket that may hold waits
  std::size_t size_ = 0;
};

}  // namespace manifesto
