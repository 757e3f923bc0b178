// Seedable random numbers that are the same on every platform and standard library.
#pragma once

#include <cstdint>

namespace manifesto {

// PCG32 (XSH RR): 64-bit state, 32-bit output, on a fixed stream.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { Seed(seed); }

  void Seed(std::uint64_t seed);

  // Uniform in [minInclusive, maxExclusive); min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform between the bounds, both of which can be returned; also for reversed bounds.
  float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1], both ends included.
  float Value();

  std::uint32_t NextUint32();

 private:
  std::uint64_t state_ = 0;
};

}  // namespace manifesto
