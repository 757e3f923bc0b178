// PCG32 generator and the bounded draws built on it, without std:: distributions.
#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace manifesto {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
// Any odd increment selects a stream; this is stream 54 of the reference implementation.
constexpr std::uint64_t kIncrement = (54u << 1) | 1u;

}  // namespace

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  NextUint32();
  state_ += seed;
  NextUint32();
}

std::uint32_t Random::NextUint32() {
  const std::uint64_t previous = state_;
  state_ = previous * kMultiplier + kIncrement;
  const auto xorShifted = static_cast<std::uint32_t>(((previous >> 18u) ^ previous) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(previous >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Unsigned arithmetic keeps spans wider than INT_MAX exact.
  const std::uint32_t span = static_cast<std::uint32_t>(maxExclusive) - static_cast<std::uint32_t>(minInclusive);
  // Lemire's multiply-and-reject: unbiased with at most a rare second draw.
  std::uint64_t product = std::uint64_t{NextUint32()} * span;
  if (static_cast<std::uint32_t>(product) < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(product) < threshold) product = std::uint64_t{NextUint32()} * span;
  }
  return static_cast<int>(static_cast<std::uint32_t>(minInclusive) + static_cast<std::uint32_t>(product >> 32u));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float fraction = Value();
  // An explicit fused multiply-add gives the same rounding on every platform, and this form
  // returns each bound exactly at 0 and 1 and never overflows.
  const float value = std::fma(fraction, maxInclusive, (1.0f - fraction) * minInclusive);
  return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Value() {
  // 24 bits fit a float exactly; dividing by 2^24 - 1 rather than 2^24 makes 1 reachable.
  constexpr float kLargest = 16777215.0f;
  return static_cast<float>(NextUint32() >> 8u) / kLargest;
}

}  // namespace manifesto
