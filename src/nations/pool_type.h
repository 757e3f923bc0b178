// The kinds of pooled map objects; the values are those content and stored data use.
#pragma once

namespace manifesto {

enum class PoolType : int {
  NationCompletedSprite = 0,  // under Militarism the pool holds resistance markers instead
  InfoCloud = 1,
  InfectedCloud = 2,
  ExplosionSprite = 3,
};

inline constexpr int kPoolTypeCount = 4;

constexpr bool IsPoolType(PoolType type) {
  return static_cast<int>(type) >= 0 && static_cast<int>(type) < kPoolTypeCount;
}

}  // namespace manifesto
