// Draws the sprites standing on the map: completed, resistance and explosion markers, and clouds.
#pragma once

#include <array>
#include <vector>

#include "platform/math_types.h"

namespace manifesto {

class MapCamera;
class MapSprite;
class Renderer;

class MapSpritePainter {
 public:
  enum class Kind { Completed, Resistance, Explosion, InfoCloud, InfectedCloud, Other };

  MapSpritePainter();

  static Kind KindOf(const MapSprite& sprite);
  // Nothing for a parked, invisible, fully transparent or off-screen sprite. An authored texture
  // is drawn as it is; otherwise the kind's own drawing, from the sprite's size, scale and tint.
  void Draw(Renderer& renderer, const MapCamera& camera, const MapSprite& sprite, Kind kind);

 private:
  static constexpr std::size_t kBurstPoints = 18;
  static constexpr std::size_t kCloudPoints = 48;

  void DrawBadge(Renderer& renderer, Vector2 center, float radius, Color tint, Color fill, char32_t icon, Color glyph);
  void DrawExplosion(Renderer& renderer, Vector2 base, Vector2 size, Color tint);
  void DrawCloud(Renderer& renderer, Vector2 center, Vector2 size, Color tint);
  // A star-shaped outline of unit radius, filled as a fan from its centre.
  template <std::size_t Count>
  void FillFan(Renderer& renderer, const std::array<Vector2, Count>& unit, Vector2 center, Vector2 radii, Color color);

  std::array<Vector2, kBurstPoints> burst_{};
  std::array<Vector2, kCloudPoints> cloud_{};
  std::vector<Vector2> vertices_;  // reused by every fan
};

}  // namespace manifesto
