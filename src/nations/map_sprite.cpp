// Map sprites: construction from the authored look, and release of their animations.
#include "nations/map_sprite.h"

#include <utility>

#include "platform/engine.h"
#include "platform/property_tweens.h"
#include "platform/tween_manager.h"

namespace manifesto {

MapSprite::MapSprite(std::string name, const SpriteLook& look)
    : SceneObject(std::move(name)), texture(look.texture), size(look.size), scale(look.scale), tint(look.tint) {}

void MapSprite::OnDestroy() {
  TweenManager& tweens = engine().tweens();
  tweens.Kill(this);
  tweens.Kill(&position);
  tweens.Kill(&scale);
  tweens.Kill(&tint);
}

Tween MapSprite::ScaleTween(Vector2 end, float duration, Ease ease) {
  return TweenScale(engine().tweens(), scale, end, duration).SetEase(ease);
}

}  // namespace manifesto
