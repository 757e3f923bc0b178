// A cloud that flies between two nations: an information cloud or an infection cloud.
#pragma once

#include "nations/map_sprite.h"

namespace manifesto {

// Lives in pool type InfoCloud or InfectedCloud. The level's cloud flights fade its tint's alpha in,
// move its position along their path and fade it out, on game time.
class CloudSprite : public MapSprite {
 public:
  // The cloud starts transparent, so its first flight fades in like every later one.
  explicit CloudSprite(const SpriteLook& look);

  DrawLayer Layer() const override { return DrawLayer::Clouds; }
};

}  // namespace manifesto
