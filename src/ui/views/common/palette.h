// The colours of the game's screens, in one place so every screen matches.
#pragma once

#include <array>

#include "platform/math_types.h"

namespace manifesto::palette {

// The channels run from 0 to 1 with the opacity last.
inline constexpr Color kMenuBackground{0.07f, 0.08f, 0.11f, 1};
inline constexpr Color kOcean{0.09f, 0.17f, 0.27f, 1};
inline constexpr Color kTitle{0.96f, 0.93f, 0.86f, 1};
inline constexpr Color kText{0.93f, 0.93f, 0.95f, 1};
inline constexpr Color kMuted{0.62f, 0.64f, 0.70f, 1};
inline constexpr Color kAccent{0.80f, 0.13f, 0.16f, 1};
inline constexpr Color kCard{0.15f, 0.17f, 0.22f, 1};
inline constexpr Color kQuiet{0.22f, 0.24f, 0.29f, 1};
inline constexpr Color kPopup{0.12f, 0.13f, 0.17f, 1};
// Black at 55% opacity, the one translucent colour in this list, so what lies under a panel filled
// with it stays partly visible.
inline constexpr Color kShade{0, 0, 0, 0.55f};
// Green, amber and red in that order; code that indexes the array depends on the order.
inline constexpr std::array<Color, 3> kDifficulty = {Color{0.18f, 0.49f, 0.20f, 1}, Color{0.80f, 0.52f, 0.10f, 1},
                                                     Color{0.72f, 0.15f, 0.15f, 1}};

}  // namespace manifesto::palette
