// A font-free estimate of the size of a line of text, for headless layout and missing fonts.
#include "platform/text_size_estimate.h"

#include "platform/utf8.h"

namespace manifesto {

Vector2 EstimateTextSize(std::string_view text, float size) {
  return {0.55f * size * static_cast<float>(CountCodePoints(text)), 1.2f * size};
}

}  // namespace manifesto
