// Easing curves for tweens, and their names as content files spell them.
#pragma once

#include <string_view>

namespace manifesto {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic,
  InBounce, OutBounce, InOutBounce
};

// Eased progress for a linear progress t. t is clamped to [0, 1] (NaN counts as 0), so every
// curve starts at exactly 0 and ends at exactly 1; Back and Elastic overshoot in between.
float Evaluate(Ease ease, float t);

// Reads an ease by its enumerator name ("OutBack"). Returns false and leaves `ease` unchanged
// for an unknown name; the caller logs it with the file and record it came from.
bool ParseEase(std::string_view name, Ease& ease);

}  // namespace manifesto
