// The first-in first-out queue of a pool's idle sprites.
#pragma once

#include <cstddef>
#include <vector>

namespace manifesto {

class MapSprite;

// A ring over a vector: once it has grown to the pool's size, cycling objects through it never
// allocates (a std::deque frees and allocates blocks as it wraps).
class SpriteQueue {
 public:
  void PushBack(MapSprite* sprite);
  // Null when the queue is empty.
  MapSprite* PopFront();
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }

 private:
  std::vector<MapSprite*> ring_;
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

}  // namespace manifesto
