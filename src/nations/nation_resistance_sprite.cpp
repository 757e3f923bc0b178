// Resistance markers: the pop-up over a resistant nation, the armed collider, and the grey hiding.
#include "nations/nation_resistance_sprite.h"

#include <utility>

#include "level/level_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/property_tweens.h"

namespace manifesto {

NationResistanceSprite::NationResistanceSprite(const SpriteLook& look, const MarkerAnimation& animationSettings,
                                               const MarkerColliderSettings& colliderSettings)
    : MapSprite("NationResistanceSprite", look), animation(animationSettings), colliderSettings_(colliderSettings) {}

void NationResistanceSprite::Awake() {
  // The collider is made before the level subscription below, whose handler switches it.
  col.Create(engine().hitTesting(), colliderSettings_, *this);
  if (LevelManager* level = LevelManager::Instance()) {
    perkEnabled_ = level->OnResistancePerkEnabled.AddScoped([this](bool enabled) { ActivateDeactivateCollider(enabled); });
  } else {
    LogError("NationResistanceSprite: no level in the scene; the marker can never be tapped");
  }
  // Read before the scale is zeroed below: Activate grows the marker back to this x scale on both
  // axes, so reading it later would leave the marker at size 0.
  startScale = scale.x;
  startTint_ = tint;
  scale = {0, 0};
}

void NationResistanceSprite::Activate(Nation* marked) {
  nation = marked;
  // A Hide may still be running on a reused marker. Its sequence must stop before the tint is
  // restored, or it would go on blinking and shrinking the marker shown anew.
  seq.Kill();
  tint = startTint_;
  const LevelManager* level = LevelManager::Instance();
  // Needs nation set first, because the collider is enabled only for a marker that has one.
  ActivateDeactivateCollider(level && level->resistancePerkIsActive());
  seq = engine().tweens().Sequence();
  seq.Append(ScaleTween({startScale, startScale}, animation.startDuration, animation.startAnimType))
      .SetUpdate(true)
      .SetTarget(this);
}

void NationResistanceSprite::Hide(std::function<void()> onComplete) {
  // Clearing nation along with the collider keeps the marker untappable through the animation,
  // even if the perk is enabled meanwhile.
  col.SetEnabled(false);
  nation = nullptr;
  seq.Kill();
  TweenManager& tweens = engine().tweens();
  seq = tweens.Sequence();
  // Ten yoyo loops of 0.5 s take 5 s, and the even count ends the blinking on the original tint
  // before the marker shrinks.
  seq.Append(TweenColor(tweens, tint, kHideTint, kHideBlinkDuration).SetLoops(kHideBlinks, LoopType::Yoyo))
      .Append(ScaleTween({0, 0}, animation.endDuration, animation.endAnimType))
      .AppendCallback([callback = std::move(onComplete)] {
        if (callback) callback();
      })
      .SetUpdate(true)
      .SetTarget(this);
}

void NationResistanceSprite::ActivateDeactivateCollider(bool active) { col.SetEnabled(active && nation); }

}  // namespace manifesto
