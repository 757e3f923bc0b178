// The resistance marker of Militarism: it stands over a resistant nation and is tapped to put the
// resistance down while the removal is armed.
#pragma once

#include <functional>

#include "nations/map_sprite.h"
#include "nations/marker_animation.h"
#include "nations/marker_collider.h"
#include "platform/event.h"
#include "platform/math_types.h"
#include "platform/tween_sequence.h"

namespace manifesto {

class Nation;

// Taken from pool type NationCompletedSprite under Militarism and kept by its nation for the rest
// of the level: it is never returned. Its animations run in real time.
class NationResistanceSprite : public MapSprite {
 public:
  // The tint it blinks to while it hides.
  static constexpr Color kHideTint{0.5f, 0.5f, 0.5f, 1};
  static constexpr int kHideBlinks = 10;
  static constexpr float kHideBlinkDuration = 0.5f;  // real seconds of one blink

  NationResistanceSprite(const SpriteLook& look, const MarkerAnimation& animationSettings,
                         const MarkerColliderSettings& colliderSettings);

  // displayDuration is not used.
  MarkerAnimation animation;
  // The authored x scale, which the marker grows to.
  float startScale = 1;
  // The nation it marks while shown; none once it hides.
  Nation* nation = nullptr;

  // Marks `marked` and scales in; tappable at once when the removal is already armed.
  void Activate(Nation* marked);
  // Stops being tappable, blinks grey, scales out and calls `onComplete`.
  void Hide(std::function<void()> onComplete);
  // Follows the level's OnResistancePerkEnabled. A hidden marker stays untappable, so it never
  // covers its nation's own collider.
  void ActivateDeactivateCollider(bool active);

  void Awake() override;

 private:
  MarkerColliderSettings colliderSettings_;
  MarkerCollider col;
  Color startTint_;
  TweenSequence seq;
  Subscription perkEnabled_;
};

}  // namespace manifesto
