/*
 * Holds waits until they are due. Push files a wait by wake time in a ring bucket, or in a heap if
 * it lies 4096 or more buckets past the cursor. TakeDue brings heap waits within reach into the
 * ring, walks the buckets from the cursor to the current time, hands out the due waits it finds
 * and relinks the others at the new cursor. Buckets are linked lists through one node pool, whose
 * freed nodes are reused.
 */
#include "platform/timer_queue.h"

#include <algorithm>
#include <cmath>

namespace manifesto {

namespace {
// The standard heap keeps its largest element in front; ordering by "later" puts the earliest wait
// there.
struct Later {
  bool operator()(const TimedWait& a, const TimedWait& b) const {
    return a.wakeTime != b.wakeTime ? a.wakeTime > b.wakeTime : a.sequence > b.sequence;
  }
};
}  // namespace

TimerQueue::TimerQueue() : heads_(kBucketCount, kNone) {}

std::int64_t TimerQueue::BucketOf(double time) { return static_cast<std::int64_t>(std::floor(time / kBucketWidth)); }

// Buckets 5 and 4101 share a head; the distance checks before Link keep them from being in use
// together.
std::int32_t& TimerQueue::Head(std::int64_t bucket) { return heads_[static_cast<std::size_t>(bucket) % kBucketCount]; }

void TimerQueue::Link(std::int64_t bucket, const TimedWait& wait) {
  std::int32_t node = free_;
  if (node == kNone) {
    node = static_cast<std::int32_t>(nodes_.size());
    nodes_.push_back({wait, kNone});
  } else {
    free_ = nodes_[static_cast<std::size_t>(node)].next;
    nodes_[static_cast<std::size_t>(node)].wait = wait;
  }
  std::int32_t& head = Head(bucket);
  nodes_[static_cast<std::size_t>(node)].next = head;
  head = node;
}

void TimerQueue::Push(const TimedWait& wait) {
  ++size_;
  // A wake time already passed goes into the cursor's bucket, as TakeDue never looks behind it.
  const std::int64_t bucket = std::max(BucketOf(wait.wakeTime), cursor_);
  if (bucket - cursor_ < static_cast<std::int64_t>(kBucketCount)) {
    Link(bucket, wait);
  } else {
    far_.push_back(wait);
    std::push_heap(far_.begin(), far_.end(), Later{});
  }
}

void TimerQueue::TakeDue(double now, std::uint64_t frame, std::vector<TimedWait>& due) {
  const std::size_t first = due.size();
  const std::int64_t last = std::max(BucketOf(now), cursor_);
  // Far waits come into the ring as it moves forward; due ones are taken straight away.
  while (!far_.empty() && BucketOf(far_.front().wakeTime) - cursor_ < static_cast<std::int64_t>(kBucketCount)) {
    std::pop_heap(far_.begin(), far_.end(), Later{});
    const TimedWait wait = far_.back();
    far_.pop_back();
    Link(std::max(BucketOf(wait.wakeTime), cursor_), wait);
  }
  // Waits that stay (due later within the last bucket, or scheduled this frame) end up in the
  // last bucket, where the cursor stops.
  std::int32_t kept = kNone;
  for (std::int64_t bucket = cursor_; bucket <= last && size_ > 0; ++bucket) {
    std::int32_t& head = Head(bucket);
    for (std::int32_t node = head; node != kNone;) {
      Node& entry = nodes_[static_cast<std::size_t>(node)];
      // Read first, because both branches below overwrite the link.
      const std::int32_t next = entry.next;
      if (entry.wait.wakeTime <= now && entry.wait.frame != frame) {
        due.push_back(entry.wait);
        --size_;
        entry.next = free_;
        free_ = node;
      } else {
        entry.next = kept;
        kept = node;
      }
      node = next;
    }
    head = kNone;
  }
  cursor_ = last;
  Head(cursor_) = kept;
  // Buckets are last in, first out, so wake order is restored here, leaving earlier contents of
  // `due` untouched.
  std::sort(due.begin() + static_cast<std::ptrdiff_t>(first), due.end(), [](const TimedWait& a, const TimedWait& b) {
    return a.wakeTime != b.wakeTime ? a.wakeTime < b.wakeTime : a.sequence < b.sequence;
  });
}

}  // namespace manifesto
