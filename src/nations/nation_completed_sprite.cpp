// Completed-nation markers: the pop-up, its automatic or tapped hiding, and the first completion.
#include "nations/nation_completed_sprite.h"

#include <utility>

#include "level/level_manager.h"
#include "nations/pools_manager.h"
#include "platform/engine.h"
#include "platform/tween_manager.h"

namespace manifesto {

NationCompletedSprite::NationCompletedSprite(const SpriteLook& look, const MarkerAnimation& animationSettings,
                                             const MarkerColliderSettings& colliderSettings)
    : MapSprite("NationCompletedSprite", look), animation(animationSettings), colliderSettings_(colliderSettings) {}

void NationCompletedSprite::Awake() {
  col.Create(engine().hitTesting(), colliderSettings_, *this);
  // The marker begins at zero scale, the same state Hide ends in, so a new marker and a pooled one
  // both grow from nothing.
  scale = {0, 0};
}

void NationCompletedSprite::Activate() {
  col.SetEnabled(true);
  // An earlier animation may still be running when the marker is shown again; it is killed first
  // so that two sequences do not drive the same scale.
  seq.Kill();
  seq = engine().tweens().Sequence();
  seq.Append(ScaleTween({1, 1}, animation.startDuration, animation.startAnimType))
      .AppendInterval(animation.startDuration + animation.displayDuration)
      .SetUpdate(true)
      .SetTarget(this)
      .OnComplete([this] {
        // The ended sequence's handle is dropped before Hide, whose Kill would otherwise be aimed
        // at the sequence now running this callback.
        seq = {};
        Hide();
      });
}

void NationCompletedSprite::ActivateAndPause(std::function<void(NationCompletedSprite&)> onComplete) {
  col.SetEnabled(true);
  seq.Kill();
  seq = engine().tweens().Sequence();
  seq.Append(ScaleTween({1, 1}, animation.startDuration, animation.startAnimType))
      .AppendCallback([this, callback = std::move(onComplete)] {
        if (callback) callback(*this);
      })
      .SetUpdate(true)
      .SetTarget(this);
}

void NationCompletedSprite::Hide() {
  // Turned off before the scale-out starts, so a shrinking marker takes no further tap that would
  // start Hide over.
  col.SetEnabled(false);
  seq.Kill();
  seq = engine().tweens().Sequence();
  seq.Append(ScaleTween({0, 0}, animation.endDuration, animation.endAnimType))
      .SetUpdate(true)
      .SetTarget(this)
      .OnComplete([this] {
        seq = {};
        if (PoolsManager* pools = PoolsManager::Instance()) pools->MoveToPool(this, PoolType::NationCompletedSprite);
        // The level is told only after the scale-out and the return to the pool; once it knows of
        // a first completion, later markers pass silently.
        LevelManager* level = LevelManager::Instance();
        if (level && !level->FirstNationIsCompleted()) level->FirstNationCompleted();
      });
}

}  // namespace manifesto
