// The explosion that bursts over a nation in war mode and marks an exterminated nation.
#pragma once

#include <functional>
#include <vector>

#include "nations/map_sprite.h"
#include "nations/marker_animation.h"
#include "platform/audio.h"
#include "platform/math_types.h"
#include "platform/tween_sequence.h"

namespace manifesto {

// Lives in pool type ExplosionSprite. It grows upwards from a flat line, holds, then widens by half
// while it flattens out again. Its animation runs in real time.
class NationExplosionSprite : public MapSprite {
 public:
  NationExplosionSprite(const SpriteLook& look, const MarkerAnimation& animationSettings,
                        std::vector<SoundId> sounds);

  MarkerAnimation animation;
  std::vector<SoundId> explosionSounds;
  int explosionSoundsCount = 0;
  // From the authored scale (x, y): full (x, y), last (1.5 x, 0), flat (x, 0).
  Vector2 startScale;
  Vector2 endScale;
  Vector2 defaultScale;

  // Plays one of the sounds and the burst; at its end the explosion is back in its pool, flat, and
  // `onComplete` (if any) is called.
  void Show(std::function<void()> onComplete = {});
  // One of the sounds, each as likely; none when there are none.
  SoundId GetRandomExplosionClip();

  void Awake() override;

 private:
  TweenSequence seq;
};

}  // namespace manifesto
