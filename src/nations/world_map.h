// The world map's geometry per nation, as the map generator wrote it: centre, tap shape, triangles,
// outlines and bounds, in map units (x right, y down).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/content_errors.h"
#include "nations/nation_id.h"
#include "platform/math_types.h"

namespace manifesto {

struct NationShape {
  Vector2 center;
  std::vector<Vector2> tapShape;
  std::vector<Vector2> triangles;  // three vertices a triangle
  std::vector<std::vector<Vector2>> outlines;
  Rect bounds;
  Rect mainBounds;  // the main land and the islands near it
};

struct WorldMap {
  Rect bounds;
  std::array<NationShape, static_cast<std::size_t>(kNationCount)> nations{};
  bool loaded = false;
};

// Reads content/map/world.json; every missing or malformed part is reported and left empty.
void LoadWorldMap(const std::string& contentDir, WorldMap& map, ContentErrors& errors);

}  // namespace manifesto
