#include "platform/timer_queue.h"

#include <algorithm>
#include <cmath>

namespace manifesto {

namespace {
struct Later {
  bool operator()(const TimedWait& a, const TimedWait& b) const {
    return a.wakeTime != b.wakeTime ? a.wakeTime > b.wakeTime : a.sequence > b.sequence;
  }
};
}  // namespace

TimerQueue::TimerQueue() : buckets_(kBucketCount) {}

std::int64_t TimerQueue::BucketOf(double time) { return static_cast<std::int64_t>(std::floor(time / kBucketWidth)); }

std::vector<TimedWait>& TimerQueue::Bucket(std::int64_t index) {
  return buckets_[static_cast<std::size_t>(index) % kBucketCount];
}

void TimerQueue::Push(const TimedWait& wait) {
  ++size_;
  const std::int64_t bucket = std::max(BucketOf(wait.wakeTime), cursor_);
  if (bucket - cursor_ < static_cast<std::int64_t>(kBucketCount)) {
    Bucket(bucket).push_back(wait);
  } else {
    far_.push_back(wait);
    std::push_heap(far_.begin(), far_.end(), Later{});
  }
}

void TimerQueue::TakeDue(double now, std::uint64_t frame, std::vector<TimedWait>& due) {
  const std::size_t first = due.size();
  const std::int64_t last = BucketOf(now);
  // Far waits come into the ring as it moves forward; due ones are taken straight away.
  while (!far_.empty() && BucketOf(far_.front().wakeTime) - std::min(last, cursor_) < static_cast<std::int64_t>(kBucketCount)) {
    std::pop_heap(far_.begin(), far_.end(), Later{});
    TimedWait wait = far_.back();
    far_.pop_back();
    Bucket(std::max(BucketOf(wait.wakeTime), cursor_)).push_back(wait);
  }
  carried_.clear();
  for (std::int64_t bucket = cursor_; bucket <= last && size_ > 0; ++bucket) {
    std::vector<TimedWait>& waits = Bucket(bucket);
    std::size_t kept = 0;
    for (const TimedWait& wait : waits) {
      if (wait.wakeTime <= now && wait.frame != frame) {
        due.push_back(wait);
        --size_;
      } else if (bucket < last) {
        carried_.push_back(wait);  // scheduled this frame: due, but not before the next one
      } else {
        waits[kept++] = wait;
      }
    }
    waits.resize(kept);
  }
  // The last bucket may still hold waits due later within it, so the cursor stays on it.
  if (last > cursor_) cursor_ = last;
  std::vector<TimedWait>& current = Bucket(cursor_);
  current.insert(current.end(), carried_.begin(), carried_.end());
  std::sort(due.begin() + static_cast<std::ptrdiff_t>(first), due.end(), [](const TimedWait& a, const TimedWait& b) {
    return a.wakeTime != b.wakeTime ? a.wakeTime < b.wakeTime : a.sequence < b.sequence;
  });
}

}  // namespace manifesto
