// A font-free estimate of the size of a line of text, for headless layout and missing fonts.
#pragma once

#include <string_view>

#include "platform/math_types.h"

namespace manifesto {

// 0.55 × size wide per code point, 1.2 × size high: close to DejaVu Sans on average.
Vector2 EstimateTextSize(std::string_view text, float size);

}  // namespace manifesto
