// The nations' triangles and outline strips in window pixels, kept until the camera moves.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "nations/nation_id.h"
#include "platform/math_types.h"

namespace manifesto {

class MapCamera;
struct WorldMap;

class MapScreenShapes {
 public:
  struct Shape {
    std::vector<Vector2> fill;     // three per triangle
    std::vector<Vector2> outline;  // the outline as thin quads, three vertices per triangle
    bool inView = false;
  };

  // One shape per nation, by NationId; the next Update transforms them all.
  void Reset();
  // Transforms the nations in view when the camera changed since the last call; after a pan at
  // the same scale the shapes already made are only moved. The buffers keep their capacity, so
  // once they have grown a moving camera allocates nothing.
  void Update(const WorldMap& map, const MapCamera& camera);
  const std::array<Shape, kNationCount>& Shapes() const { return shapes_; }
  float OutlineWidth() const { return outlineWidth_; }

 private:
  void BuildOutline(const std::vector<std::vector<Vector2>>& rings, const MapCamera& camera, Shape& shape);

  std::array<Shape, kNationCount> shapes_;
  std::uint64_t revision_ = 0;
  bool valid_ = false;
  // Where the map's origin fell on the screen, and the scale, at the last Update.
  Vector2 origin_;
  float scale_ = 0;
  Vector2 viewport_;
  float outlineWidth_ = 1;
};

}  // namespace manifesto
