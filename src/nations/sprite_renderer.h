// What the map draws for a nation's shape: which sprite, in which colour.
#pragma once

#include "platform/math_types.h"
#include "platform/renderer.h"

namespace manifesto {

struct SpriteRenderer {
  TextureId sprite = 0;  // 0 fills the shape plainly
  Color color;
};

}  // namespace manifesto
