/*
 * Turns the map's JSON into geometry for each nation and gathers problems in an error list instead
 * of stopping at the first. LoadWorldMap resets the map and gives up, with loaded still false,
 * when the text, its syntax, the map bounds or the nations object is unusable. It then hands the
 * nations it finds to ReadNation, which reads their fields through ReadPoints and ReadBounds. The
 * map bounds must be read first, because nation centres are tested against them. A faulty nation
 * does not stop the load, so loaded does not mean that all shapes are complete.
 */
#include "nations/world_map.h"

#include <algorithm>
#include <cmath>

#include "game/content_reader.h"
#include "nations/map_json.h"
#include "platform/content_path.h"

namespace manifesto {

namespace {

constexpr std::string_view kFile = "map/world.json";
// Map units: the map is 2000 wide; nothing authored lies this far out.
constexpr double kMapLimit = 100000;

// A flat [x, y, x, y, ...] array of numbers.
bool ReadPoints(const MapJson* json, std::vector<Vector2>& points) {
  // A missing key arrives here as null and fails like a value of the wrong kind. An empty array
  // passes and gives no points, so callers check the count themselves.
  const std::vector<double>* numbers = json ? json->Numbers() : nullptr;
  if (!numbers || numbers->size() % 2 != 0) return false;
  auto inRange = [](double value) { return std::isfinite(value) && value >= -kMapLimit && value <= kMapLimit; };
  // All values are tested before points is touched, so a failed read leaves the caller's vector as
  // it was.
  if (!std::all_of(numbers->begin(), numbers->end(), inRange)) return false;
  points.clear();
  points.reserve(numbers->size() / 2);
  for (std::size_t i = 0; i < numbers->size(); i += 2) {
    points.push_back({static_cast<float>((*numbers)[i]), static_cast<float>((*numbers)[i + 1])});
  }
  return true;
}

// [minX, minY, maxX, maxY].
bool ReadBounds(const MapJson* json, Rect& bounds) {
  std::vector<Vector2> corners;
  if (!ReadPoints(json, corners) || corners.size() != 2) return false;
  // The two corners become origin and size: [10, 20, 110, 70] gives x 10, y 20, width 100, height
  // 50. Swapped corners give a negative size and are refused below.
  bounds = {corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y};
  return bounds.width > 0 && bounds.height > 0;
}

void ReadNation(const MapJson& json, std::string_view id, const Rect& mapBounds, NationShape& shape,
                ContentErrors& errors) {
  // Records the problem without leaving ReadNation, so one load can report several faults of the
  // same nation.
  auto fail = [&](std::string_view what) { errors.Add(kFile, id, std::string(what)); };
  std::vector<Vector2> center;
  if (!json.IsObject()) {
    fail("must be an object");
    return;
  }
  if (!ReadPoints(json.Find("center"), center) || center.size() != 1) {
    fail("\"center\" must be [x, y]");
  } else if (!mapBounds.Contains(center.front())) {
    fail("\"center\" lies outside the map's bounds");
  } else {
    shape.center = center.front();
  }
  if (!ReadPoints(json.Find("tapShape"), shape.tapShape) || shape.tapShape.size() < 3) {
    fail("\"tapShape\" must be a polygon of at least three points");
  }
  // The size counts vertices: 6 points are two triangles, while 7 are refused and cleared so that
  // no partial triangle is left.
  if (!ReadPoints(json.Find("triangles"), shape.triangles) || shape.triangles.empty() || shape.triangles.size() % 3 != 0) {
    fail("\"triangles\" must hold whole triangles");
    shape.triangles.clear();
  }
  shape.outlines.clear();
  // Outlines are optional: a missing list adds no error, and an unreadable ring or one under three
  // points is dropped while the others stay.
  if (const MapJson* outlines = json.Find("outlines"); outlines && outlines->IsArray()) {
    for (const MapJson& ring : outlines->Items()) {
      std::vector<Vector2> points;
      if (ReadPoints(&ring, points) && points.size() >= 3) shape.outlines.push_back(std::move(points));
    }
  }
  if (!ReadBounds(json.Find("bounds"), shape.bounds)) fail("\"bounds\" must be [minX, minY, maxX, maxY]");
  // Falls back to the full bounds without an error, so bounds has to be read before it.
  if (!ReadBounds(json.Find("mainBounds"), shape.mainBounds)) shape.mainBounds = shape.bounds;
}

}  // namespace

void LoadWorldMap(const std::string& contentDir, WorldMap& map, ContentErrors& errors) {
  // Drops any earlier map, so an early return below leaves an empty one with loaded false.
  map = WorldMap{};
  const std::optional<std::string> text = ReadContentText(ResolveContentPath(contentDir, std::string(kFile)), kFile, errors);
  if (!text) return;
  std::string syntaxError;
  const std::optional<MapJson> json = MapJson::Parse(*text, syntaxError);
  if (!json) {
    errors.Add(kFile, "-", "is not valid JSON: " + syntaxError);
    return;
  }
  if (!ReadBounds(json->Find("bounds"), map.bounds)) {
    errors.Add(kFile, "-", "\"bounds\" must be [minX, minY, maxX, maxY]");
    return;
  }
  const MapJson* nations = json->Find("nations");
  if (!nations || !nations->IsObject()) {
    errors.Add(kFile, "-", "\"nations\" must be an object by nation id");
    return;
  }
  // The loop index is both the enum value and the position in map.nations, so a shape is found by
  // casting its NationId.
  for (int i = 0; i < kNationCount; ++i) {
    const std::string_view id = NationIdName(static_cast<NationId>(i));
    const MapJson* found = nations->Find(id);
    if (!found) {
      errors.Add(kFile, id, "is missing");
      continue;
    }
    ReadNation(*found, id, map.bounds, map.nations[static_cast<std::size_t>(i)], errors);
  }
  // The reverse check, for keys the loop above never asks for. A misspelt id is thus reported
  // twice: the right one as missing and the written one as unknown.
  for (const std::string& id : nations->Keys()) {
    if (!ParseNationId(id)) errors.Add(kFile, id, "is not one of the 35 nation ids");
  }
  map.loaded = true;
}

}  // namespace manifesto
