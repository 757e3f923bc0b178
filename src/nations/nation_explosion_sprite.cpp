// Explosions: the flat-tall-wide-flat burst with its sound, and the return to the pool.
#include "nations/nation_explosion_sprite.h"

#include <algorithm>
#include <utility>

#include "nations/pools_manager.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/tween_manager.h"

namespace manifesto {

namespace {
// Factor on the width at which the burst flattens out.
constexpr float kEndWidening = 1.5f;
}  // namespace

NationExplosionSprite::NationExplosionSprite(const SpriteLook& look, const MarkerAnimation& animationSettings,
                                             std::vector<SoundId> sounds)
    : MapSprite("NationExplosionSprite", look), animation(animationSettings), explosionSounds(std::move(sounds)) {}

void NationExplosionSprite::Awake() {
  // The scale set before Awake is taken as the full size. A scale of (2, 3) gives a burst that
  // grows from (2, 0) to (2, 3) and flattens to (3, 0).
  startScale = scale;
  endScale = {kEndWidening * scale.x, 0};
  defaultScale = {scale.x, 0};
  scale = defaultScale;
  explosionSoundsCount = static_cast<int>(explosionSounds.size());
}

void NationExplosionSprite::Show(std::function<void()> onComplete) {
  seq.Kill();
  TweenManager& tweens = engine().tweens();
  // Only the height is animated while growing; the width stays at the value it had when the burst
  // began.
  Tween grow = tweens.To([this] { return scale.y; }, [this](float height) { scale.y = height; }, startScale.y,
                         animation.startDuration)
                   .SetEase(animation.startAnimType)
                   .SetTarget(&scale);
  seq = tweens.Sequence();
  seq.Append(grow)
      .AppendInterval(animation.displayDuration)
      .Append(ScaleTween(endScale, animation.endDuration, animation.endAnimType))
      .SetUpdate(true)
      .SetTarget(this)
      .OnComplete([this, callback = std::move(onComplete)] {
        seq = {};
        if (PoolsManager* pools = PoolsManager::Instance()) pools->MoveToPool(this, PoolType::ExplosionSprite);
        // The burst ends 1.5 times too wide for a new start, so the flat starting shape is
        // restored for the next use. The callback runs last, when the marker is already back in
        // its pool and reset.
        scale = defaultScale;
        if (callback) callback();
      });
  // The clip starts together with the animation; an id of 0 means there is nothing to play.
  if (const SoundId clip = GetRandomExplosionClip()) engine().audio().PlayOneShot(clip);
}

SoundId NationExplosionSprite::GetRandomExplosionClip() {
  // The count is a public field; never index past the clips whatever it says.
  const int count = std::min(explosionSoundsCount, static_cast<int>(explosionSounds.size()));
  // Covers an empty clip list as well as a count set to zero or below, before a random index is
  // drawn.
  if (count <= 0) return 0;
  return explosionSounds[static_cast<std::size_t>(engine().random().Range(0, count))];
}

}  // namespace manifesto
