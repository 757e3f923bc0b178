#include "nations/world_map.h"

#include "game/content_reader.h"
#include "platform/content_path.h"

namespace manifesto {

namespace {

constexpr std::string_view kFile = "map/world.json";
// Map units: the map is 2000 wide; nothing authored lies this far out.
constexpr double kMapLimit = 100000;

// A flat [x, y, x, y, ...] array of numbers.
bool ReadPoints(const nlohmann::json& json, std::vector<Vector2>& points) {
  if (!json.is_array() || json.size() % 2 != 0) return false;
  points.clear();
  points.reserve(json.size() / 2);
  for (std::size_t i = 0; i < json.size(); i += 2) {
    Vector2 point;
    if (!ContentNumber(json[i], point.x, -kMapLimit, kMapLimit) || !ContentNumber(json[i + 1], point.y, -kMapLimit, kMapLimit)) {
      return false;
    }
    points.push_back(point);
  }
  return true;
}

// [minX, minY, maxX, maxY].
bool ReadBounds(const nlohmann::json& json, Rect& bounds) {
  std::vector<Vector2> corners;
  if (!ReadPoints(json, corners) || corners.size() != 2) return false;
  bounds = {corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y};
  return bounds.width > 0 && bounds.height > 0;
}

void ReadNation(const nlohmann::json& json, std::string_view id, const Rect& mapBounds, NationShape& shape,
                ContentErrors& errors) {
  auto fail = [&](std::string_view what) { errors.Add(kFile, id, std::string(what)); };
  std::vector<Vector2> center;
  if (!json.is_object()) {
    fail("must be an object");
    return;
  }
  if (!json.contains("center") || !ReadPoints(json["center"], center) || center.size() != 1) {
    fail("\"center\" must be [x, y]");
  } else if (!mapBounds.Contains(center.front())) {
    fail("\"center\" lies outside the map's bounds");
  } else {
    shape.center = center.front();
  }
  if (!json.contains("tapShape") || !ReadPoints(json["tapShape"], shape.tapShape) || shape.tapShape.size() < 3) {
    fail("\"tapShape\" must be a polygon of at least three points");
  }
  if (!json.contains("triangles") || !ReadPoints(json["triangles"], shape.triangles) || shape.triangles.empty() ||
      shape.triangles.size() % 3 != 0) {
    fail("\"triangles\" must hold whole triangles");
    shape.triangles.clear();
  }
  shape.outlines.clear();
  if (json.contains("outlines") && json["outlines"].is_array()) {
    for (const auto& ring : json["outlines"]) {
      std::vector<Vector2> points;
      if (ReadPoints(ring, points) && points.size() >= 3) shape.outlines.push_back(std::move(points));
    }
  }
  if (!json.contains("bounds") || !ReadBounds(json["bounds"], shape.bounds)) fail("\"bounds\" must be [minX, minY, maxX, maxY]");
  if (!json.contains("mainBounds") || !ReadBounds(json["mainBounds"], shape.mainBounds)) shape.mainBounds = shape.bounds;
}

}  // namespace

void LoadWorldMap(const std::string& contentDir, WorldMap& map, ContentErrors& errors) {
  map = WorldMap{};
  const nlohmann::json json = ReadContentFile(ResolveContentPath(contentDir, std::string(kFile)), kFile, errors);
  if (json.is_discarded()) return;
  if (!json.is_object() || !json.contains("bounds") || !ReadBounds(json["bounds"], map.bounds)) {
    errors.Add(kFile, "-", "\"bounds\" must be [minX, minY, maxX, maxY]");
    return;
  }
  if (!json.contains("nations") || !json["nations"].is_object()) {
    errors.Add(kFile, "-", "\"nations\" must be an object by nation id");
    return;
  }
  const auto& nations = json["nations"];
  for (int i = 0; i < kNationCount; ++i) {
    const std::string_view id = NationIdName(static_cast<NationId>(i));
    const auto found = nations.find(id);
    if (found == nations.end()) {
      errors.Add(kFile, id, "is missing");
      continue;
    }
    ReadNation(*found, id, map.bounds, map.nations[static_cast<std::size_t>(i)], errors);
  }
  for (const auto& [id, shape] : nations.items()) {
    if (!ParseNationId(id)) errors.Add(kFile, id, "is not one of the 35 nation ids");
  }
  map.loaded = true;
}

}  // namespace manifesto
