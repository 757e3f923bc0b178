// Float-to-integer conversion that is defined for every input: a value outside the target's range
// would be undefined behaviour, so it saturates, and NaN reads as zero.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace manifesto {

template <std::integral Integer, std::floating_point Floating>
inline Integer SaturatingCast(Floating value) {
  if (std::isnan(value)) return 0;
  // The bounds as the floating type rounds them; the upper one may round up past the maximum.
  constexpr auto lowest = static_cast<Floating>(std::numeric_limits<Integer>::min());
  constexpr auto highest = static_cast<Floating>(std::numeric_limits<Integer>::max());
  if (value <= lowest) return std::numeric_limits<Integer>::min();
  if (value >= highest) return std::numeric_limits<Integer>::max();
  return static_cast<Integer>(value);
}

}  // namespace manifesto
