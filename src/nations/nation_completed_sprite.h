// The marker that pops up over a completed nation; a tap on it pays a small reward.
#pragma once

#include <functional>

#include "nations/map_sprite.h"
#include "nations/marker_animation.h"
#include "nations/marker_collider.h"
#include "platform/tween_sequence.h"

namespace manifesto {

// Lives in pool type NationCompletedSprite (outside Militarism). Its animations run in real time.
class NationCompletedSprite : public MapSprite {
 public:
  NationCompletedSprite(const SpriteLook& look, const MarkerAnimation& animationSettings,
                        const MarkerColliderSettings& colliderSettings);

  MarkerAnimation animation;

  // Scales in, stays startDuration + displayDuration after the scale-in, then hides itself.
  void Activate();
  // Scales in and calls `onComplete` with the marker; it then stays until it is hidden.
  void ActivateAndPause(std::function<void(NationCompletedSprite&)> onComplete);
  // Scales out from wherever it is, returns to its pool and, the first time in a level, tells the
  // level that its first nation is completed.
  void Hide();

  void Awake() override;

 private:
  MarkerColliderSettings colliderSettings_;
  MarkerCollider col;
  // The running animation; a stale handle once it ended, which every operation ignores.
  TweenSequence seq;
};

}  // namespace manifesto
