// Sprite queues: a growable ring buffer.
#include "nations/sprite_queue.h"

namespace manifesto {

void SpriteQueue::PushBack(MapSprite* sprite) {
  if (size_ == ring_.size()) {
    // Unroll the ring into a larger one so the oldest entry is first again.
    std::vector<MapSprite*> grown;
    grown.reserve(ring_.empty() ? 4 : ring_.size() * 2);
    for (std::size_t i = 0; i < size_; ++i) grown.push_back(ring_[(head_ + i) % ring_.size()]);
    grown.resize(grown.capacity(), nullptr);
    ring_.swap(grown);
    head_ = 0;
  }
  ring_[(head_ + size_) % ring_.size()] = sprite;
  ++size_;
}

MapSprite* SpriteQueue::PopFront() {
  if (size_ == 0) return nullptr;
  MapSprite* front = ring_[head_];
  ring_[head_] = nullptr;
  head_ = (head_ + 1) % ring_.size();
  --size_;
  return front;
}

}  // namespace manifesto
