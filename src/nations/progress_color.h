// How a reached nation's colour shows its share of followers: from the start colour to the end
// colour, quickly at first so that the first nation's early progress shows, and from a dusky colour
// instead of the start colour once it has lost most of the share it held, so that a collapse reads
// on the map.
#pragma once

#include "platform/math_types.h"

namespace manifesto {

// Below this part of its best share a nation is drawn as lost.
inline constexpr float kLostShare = 0.5f;
// How far the lost look lies from the start colour towards the exterminated one.
inline constexpr float kLostDarkening = 0.6f;

struct ProgressColors {
  Color start;
  Color end;
  Color lost;
};

// Orders of magnitude below a whole nation where the drawn progress starts.
inline constexpr float kShareMagnitudes = 6;

// The part of the way from the start colour to the end colour a share of followers is drawn at.
float ShownProgress(float share);
Color ProgressColor(const ProgressColors& colors, float share, float bestShare);

}  // namespace manifesto
