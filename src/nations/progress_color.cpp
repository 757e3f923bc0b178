#include "nations/progress_color.h"

#include <algorithm>
#include <cmath>

namespace manifesto {

// The first followers are millionths of a nation: half the way is spread over their orders of
// magnitude, from a millionth to all, so that a month of them already shows; the square root
// takes over once a nation is a sixth won.
float ShownProgress(float share) {
  const float clamped = std::clamp(share, 0.0f, 1.0f);
  const float magnitudes = clamped > 0 ? std::clamp((std::log10(clamped) + kShareMagnitudes) / kShareMagnitudes, 0.0f, 1.0f) : 0;
  return std::max(std::sqrt(clamped), magnitudes / 2);
}

Color ProgressColor(const ProgressColors& colors, float share, float bestShare) {
  const Color& from = share < bestShare * kLostShare ? colors.lost : colors.start;
  return Color::Lerp(from, colors.end, ShownProgress(share));
}

}  // namespace manifesto
