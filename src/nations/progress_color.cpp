#include "nations/progress_color.h"

#include <algorithm>
#include <cmath>

namespace manifesto {

float ShownProgress(float share) { return std::sqrt(std::clamp(share, 0.0f, 1.0f)); }

Color ProgressColor(const ProgressColors& colors, float share, float bestShare) {
  const Color& from = share < bestShare * kLostShare ? colors.lost : colors.start;
  return Color::Lerp(from, colors.end, ShownProgress(share));
}

}  // namespace manifesto
