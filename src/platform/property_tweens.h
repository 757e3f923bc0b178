// Tweens of the usual properties of sprites and interface elements, written through a reference.
#pragma once

#include "platform/catmull_rom_path.h"
#include "platform/math_types.h"
#include "platform/tween.h"
#include "platform/tween_manager.h"

namespace manifesto {

// Each tween writes into the referenced property until it ends, so the property must outlive it.
// Its target is the property's address: call tweens.Kill(&property) before the property (or the
// object holding it) is destroyed. SetTarget on the returned handle names another target.

Tween TweenMove(TweenManager& tweens, Vector2& position, Vector2 end, float duration);
Tween TweenScale(TweenManager& tweens, Vector2& scale, Vector2 end, float duration);
Tween TweenSize(TweenManager& tweens, Vector2& size, Vector2 end, float duration);
Tween TweenAnchoredPosition(TweenManager& tweens, Vector2& anchoredPosition, Vector2 end, float duration);
// Changes only the alpha.
Tween TweenFade(TweenManager& tweens, Color& color, float alpha, float duration);
Tween TweenColor(TweenManager& tweens, Color& color, Color end, float duration);
// Moves the position along the path, from its first waypoint to its last.
Tween TweenPath(TweenManager& tweens, Vector2& position, const CatmullRomPath& path, float duration);

}  // namespace manifesto
