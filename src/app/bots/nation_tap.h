// Taps a nation through the player's input path: the pointer goes down over the nation's tap
// collider on one frame and comes up on the next, a short tap the level reads as a choice.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/math_types.h"

namespace manifesto {

class Engine;
class InputState;
class LevelManager;
class Nation;
class WorldCamera;

class NationTap {
 public:
  // Aims a tap at `nation` where the level's tap test (its layers, its camera) finds it; false
  // when no point of the nation can be hit (the reason is logged).
  bool Aim(Engine& engine, const LevelManager& level, const Nation& nation);
  // Aims the same short tap at a window point, for what is drawn in window pixels (a perk slot).
  void AimAt(Vector2 screenPoint);
  // Feeds this frame's half of the aimed tap into the input snapshot: the press, then the release.
  void Feed(InputState& input);
  bool Active() const { return stage_ != Stage::Idle; }

  // A map point where a tap hits `nation` and nothing above it.
  static std::optional<Vector2> HitPoint(Engine& engine, const Nation& nation, std::uint32_t layerMask);
  // The screen point that `camera` maps onto `world`; a camera is affine, so three probes of it
  // give its inverse. Without a camera, screen and map units are the same.
  static std::optional<Vector2> WorldToScreen(const WorldCamera* camera, Vector2 world);

 private:
  enum class Stage { Idle, Press, Release };
  Stage stage_ = Stage::Idle;
  Vector2 screenPoint_;
};

}  // namespace manifesto
