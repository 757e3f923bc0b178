// Drawing of map markers and clouds from soft circles, star-shaped fans and icon glyphs.
#include "ui/views/map/map_sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "nations/cloud_sprite.h"
#include "nations/nation_completed_sprite.h"
#include "nations/nation_explosion_sprite.h"
#include "nations/nation_resistance_sprite.h"
#include "nations/pool_type.h"
#include "platform/renderer.h"
#include "ui/views/map/map_camera.h"
#include "ui/views/map/map_style.h"

namespace manifesto {

namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

Color Tinted(Color color, Color tint) {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

Vector2 Polar(float angle, float radius) { return {std::cos(angle) * radius, std::sin(angle) * radius}; }

// The puffs of a cloud in a box from -1 to 1 across and down.
struct Puff {
  Vector2 center;
  float radius;
};
constexpr Puff kPuffs[] = {
    {{-0.56f, 0.10f}, 0.36f}, {{-0.16f, -0.22f}, 0.42f}, {{0.30f, -0.30f}, 0.46f},
    {{0.68f, 0.10f}, 0.32f},  {{0.05f, 0.12f}, 0.40f},
};
constexpr float kCloudBase = 0.42f;
constexpr float kCloudBaseHalfWidth = 0.72f;

// How far along `direction` from the middle the puff ends; 0 when the ray misses it.
float FarSide(Vector2 direction, const Puff& puff) {
  const float along = direction.x * puff.center.x + direction.y * puff.center.y;
  const float squared = puff.center.x * puff.center.x + puff.center.y * puff.center.y;
  const float discriminant = along * along - squared + puff.radius * puff.radius;
  return discriminant < 0 ? 0 : along + std::sqrt(discriminant);
}

void DrawGlyph(Renderer& renderer, char32_t glyph, Vector2 center, float size, Color color) {
  // The icon font is rasterized once per pixel size: a marker scaling in steps through a few sizes
  // instead of a new one every frame.
  const float box = std::round(size / map_style::kGlyphSizeStep) * map_style::kGlyphSizeStep;
  if (box <= 0) return;
  renderer.DrawIcon(glyph, {center.x - box / 2, center.y - box / 2, box, box}, color);
}

}  // namespace

MapSpritePainter::MapSpritePainter() {
  // Long and short spikes, the long ones a little uneven so the burst does not look drawn by compass.
  for (std::size_t index = 0; index < kBurstPoints; ++index) {
    const float angle = kTurn * static_cast<float>(index) / kBurstPoints - kTurn / 4;
    const float radius = index % 2 == 1 ? 0.56f : (index % 4 == 0 ? 1.0f : 0.86f);
    burst_[index] = Polar(angle, radius);
  }
  // A cumulus: the outline of a few overlapping round puffs seen from its middle, cut flat below
  // (y grows downward).
  for (std::size_t index = 0; index < kCloudPoints; ++index) {
    const float angle = kTurn * static_cast<float>(index) / kCloudPoints;
    const Vector2 direction = Polar(angle, 1);
    // The flat base runs under the puffs.
    float reach = direction.y > 0 ? std::min(kCloudBase / direction.y, kCloudBaseHalfWidth / std::abs(direction.x)) : 0;
    for (const Puff& puff : kPuffs) reach = std::max(reach, FarSide(direction, puff));
    const Vector2 point = direction * reach;
    cloud_[index] = {point.x, std::min(point.y, kCloudBase)};
  }
}

MapSpritePainter::Kind MapSpritePainter::KindOf(const MapSprite& sprite) {
  if (dynamic_cast<const NationCompletedSprite*>(&sprite)) return Kind::Completed;
  if (dynamic_cast<const NationResistanceSprite*>(&sprite)) return Kind::Resistance;
  if (dynamic_cast<const NationExplosionSprite*>(&sprite)) return Kind::Explosion;
  if (dynamic_cast<const CloudSprite*>(&sprite))
    return sprite.OwnPoolType() == PoolType::InfectedCloud ? Kind::InfectedCloud : Kind::InfoCloud;
  return Kind::Other;
}

void MapSpritePainter::Draw(Renderer& renderer, const MapCamera& camera, const MapSprite& sprite, Kind kind) {
  if (!sprite.visible || sprite.IsInPool() || !(sprite.tint.a > 0)) return;
  Vector2 full = sprite.size * camera.PixelsPerMapUnit();
  const float largest = std::max(full.x, full.y);
  if (!(largest > 0)) return;
  const bool cloud = kind == Kind::InfoCloud || kind == Kind::InfectedCloud;
  const float smallest = cloud ? map_style::kCloudMinimumShare * camera.Viewport().y : map_style::kMarkerMinimumPixels;
  if (largest < smallest) full = full * (smallest / largest);
  // Easings that overshoot can swing a scale below zero for a moment.
  const Vector2 drawn{full.x * std::abs(sprite.scale.x), full.y * std::abs(sprite.scale.y)};
  if (drawn.x < 0.5f && drawn.y < 0.5f) return;
  const Vector2 center = camera.WorldToScreen(sprite.position);
  const Vector2 viewport = camera.Viewport();
  const float reach = std::max(drawn.x, drawn.y);
  if (center.x + reach < 0 || center.y + reach < 0 || center.x - reach > viewport.x || center.y - reach > viewport.y)
    return;

  if (sprite.texture != 0) {
    renderer.DrawTexture(sprite.texture, {center.x - drawn.x / 2, center.y - drawn.y / 2, drawn.x, drawn.y},
                         sprite.tint);
    return;
  }
  const float radius = std::min(drawn.x, drawn.y) / 2;
  switch (kind) {
    case Kind::Completed:
      DrawBadge(renderer, center, radius, sprite.tint, map_style::kCompletedFill, map_style::kCompletedIcon,
                map_style::kCompletedGlyph);
      break;
    case Kind::Resistance:
      // A soft glow, so that a resistant nation catches the eye.
      renderer.FillCircle(center, radius * 1.55f, Tinted(map_style::kResistanceGlyph.WithAlpha(0.12f), sprite.tint));
      renderer.FillCircle(center, radius * 1.3f, Tinted(map_style::kResistanceGlyph.WithAlpha(0.18f), sprite.tint));
      DrawBadge(renderer, center, radius, sprite.tint, map_style::kResistanceFill, map_style::kResistanceIcon,
                map_style::kResistanceGlyph);
      break;
    // It grows upwards from the nation's position, as from the ground.
    case Kind::Explosion: DrawExplosion(renderer, center, drawn * map_style::kExplosionReach, sprite.tint); break;
    // Infection clouds carry the ideology: warmer, like the reached nations.
    case Kind::InfectedCloud: DrawCloud(renderer, center, drawn, Tinted(map_style::kInfectedCloud, sprite.tint)); break;
    case Kind::InfoCloud:
    case Kind::Other: DrawCloud(renderer, center, drawn, sprite.tint); break;
  }
}

void MapSpritePainter::DrawBadge(Renderer& renderer, Vector2 center, float radius, Color tint, Color fill,
                                 char32_t icon, Color glyph) {
  renderer.FillCircle(center + Vector2{0, radius * 0.16f}, radius * 1.04f, Tinted(map_style::kMarkerShadow, tint));
  renderer.FillCircle(center, radius, Tinted(map_style::kMarkerRim, tint));
  renderer.FillCircle(center, radius * 0.82f, Tinted(fill, tint));
  DrawGlyph(renderer, icon, center, radius, Tinted(glyph, tint));
}

void MapSpritePainter::DrawExplosion(Renderer& renderer, Vector2 base, Vector2 size, Color tint) {
  const Vector2 radii = size / 2;
  const Vector2 center = base - Vector2{0, radii.y};
  FillFan(renderer, burst_, center, radii, Tinted(map_style::kExplosionOuter, tint));
  FillFan(renderer, burst_, center, radii * 0.66f, Tinted(map_style::kExplosionMiddle, tint));
  const float core = std::min(radii.x, radii.y) * 0.42f;
  renderer.FillCircle(center, core, Tinted(map_style::kExplosionCore, tint));
  DrawGlyph(renderer, map_style::kExplosionIcon, center, core * 1.3f,
            Tinted(map_style::kExplosionOuter.WithAlpha(1), tint));
}

void MapSpritePainter::DrawCloud(Renderer& renderer, Vector2 center, Vector2 size, Color tint) {
  // A cumulus keeps its shape in whatever box it is given: wider than tall.
  const Vector2 radii{size.x / 2, std::min(size.y, size.x * map_style::kCloudAspect) / 2};
  // Its shadow falls on the map a little below it.
  FillFan(renderer, cloud_, center + Vector2{radii.x * 0.10f, radii.y * 0.45f}, radii,
          map_style::kCloudShadow.WithAlpha(map_style::kCloudShadow.a * tint.a));
  FillFan(renderer, cloud_, center, radii, tint);
}

template <std::size_t Count>
void MapSpritePainter::FillFan(Renderer& renderer, const std::array<Vector2, Count>& unit, Vector2 center,
                               Vector2 radii, Color color) {
  vertices_.clear();
  for (std::size_t index = 0; index < Count; ++index) {
    const Vector2 from = unit[index];
    const Vector2 to = unit[(index + 1) % Count];
    vertices_.insert(vertices_.end(), {center, center + Vector2{from.x * radii.x, from.y * radii.y},
                                       center + Vector2{to.x * radii.x, to.y * radii.y}});
  }
  renderer.FillTriangles(vertices_, color);
}

}  // namespace manifesto
