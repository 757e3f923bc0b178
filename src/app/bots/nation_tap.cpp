/*
 * Works out where a nation can be tapped and plays the tap over two frames. Aim finds a map point
 * whose topmost hit is the nation, converts it to a screen point through the camera, and arms the
 * tap with AimAt. Feed then has to be called once a frame: the first call presses, the second
 * releases and returns to Idle. Aiming again before the release starts over with a press.
 */
#include "app/bots/nation_tap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level/level_manager.h"
#include "level/world_camera.h"
#include "nations/nation_id.h"
#include "nations/nation.h"
#include "platform/engine.h"
#include "platform/hit_testing.h"
#include "platform/input_state.h"
#include "platform/log.h"

namespace manifesto {

namespace {

// Probes per side of the grid laid over an outline whose centre misses it (a concave nation).
constexpr int kGridSide = 24;
// Pixels between the probes of a camera.
constexpr float kProbeSpan = 1024;

}  // namespace

std::optional<Vector2> NationTap::HitPoint(Engine& engine, const Nation& nation, std::uint32_t layerMask) {
  const HitTesting& hitTesting = engine.hitTesting();
  auto hits = [&](Vector2 point) {
    const std::optional<Hit> hit = hitTesting.Raycast(point, layerMask);
    // The owner is compared by address, so a hit on another nation lying over this one does not
    // count.
    return hit && hit->owner == static_cast<const void*>(&nation);
  };
  if (hits(nation.tr)) return nation.tr;
  if (nation.tapShape.size() < 3) return std::nullopt;
  Vector2 low = nation.tapShape.front();
  Vector2 high = low;
  for (Vector2 point : nation.tapShape) {
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  }
  for (int row = 0; row < kGridSide; ++row) {
    for (int column = 0; column < kGridSide; ++column) {
      // Probes sit in the middle of the grid cells, never on the outline's bounds: across a width
      // of 240, column 0 tests 5 and column 23 tests 235.
      const Vector2 point{low.x + (high.x - low.x) * (static_cast<float>(column) + 0.5f) / kGridSide,
                          low.y + (high.y - low.y) * (static_cast<float>(row) + 0.5f) / kGridSide};
      if (hits(point)) return point;
    }
  }
  return std::nullopt;
}

std::optional<Vector2> NationTap::WorldToScreen(const WorldCamera* camera, Vector2 world) {
  if (!camera) return world;
  // Probes a screen apart keep the rounding of the differences small.
  const Vector2 origin = camera->ScreenToWorld({0, 0});
  const Vector2 right = (camera->ScreenToWorld({kProbeSpan, 0}) - origin) / kProbeSpan;
  const Vector2 down = (camera->ScreenToWorld({0, kProbeSpan}) - origin) / kProbeSpan;
  // With world = origin + x * right + y * down, Cramer's rule gives x and y. For right (2, 0),
  // down (0, 2) and an offset of (200, 100), the determinant is 4 and the screen point is (100,
  // 50). A zero determinant means the camera flattens the screen, so no inverse exists.
  const float determinant = right.x * down.y - right.y * down.x;
  if (!std::isfinite(determinant) || determinant == 0) return std::nullopt;
  const Vector2 offset = world - origin;
  return Vector2{(offset.x * down.y - offset.y * down.x) / determinant,
                 (right.x * offset.y - right.y * offset.x) / determinant};
}

bool NationTap::Aim(Engine& engine, const LevelManager& level, const Nation& nation) {
  const std::optional<Vector2> point = HitPoint(engine, nation, level.clickableMask);
  const std::optional<Vector2> screen = point ? WorldToScreen(level.cam, *point) : std::nullopt;
  if (!screen) {
    LogError("No point of nation " + std::string(NationIdName(nation.NationItem().id)) + " can be tapped");
    return false;
  }
  AimAt(*screen);
  return true;
}

void NationTap::AimAt(Vector2 screenPoint) {
  screenPoint_ = screenPoint;
  stage_ = Stage::Press;
}

void NationTap::Feed(InputState& input) {
  switch (stage_) {
    case Stage::Idle: return;
    case Stage::Press:
      input.OnPointerMoved(screenPoint_);
      input.OnPointerPressed(screenPoint_);
      stage_ = Stage::Release;
      return;
    case Stage::Release:
      input.OnPointerReleased(screenPoint_);
      stage_ = Stage::Idle;
      return;
  }
}

}  // namespace manifesto
