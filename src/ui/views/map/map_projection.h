// Where parallels and meridians fall on the generated map: a Miller projection of longitudes
// -180 to 180 and latitudes 84 N to 57 S onto the map's bounds (y grows downward).
#pragma once

#include "platform/math_types.h"

namespace manifesto::map_projection {

// The generator's settings (tools/mapgen, SETTINGS.latTop and latBottom).
inline constexpr float kTopLatitude = 84;
inline constexpr float kBottomLatitude = -57;

float MapX(const Rect& bounds, float longitude);
float MapY(const Rect& bounds, float latitude);
float LatitudeAt(const Rect& bounds, float mapY);

}  // namespace manifesto::map_projection
