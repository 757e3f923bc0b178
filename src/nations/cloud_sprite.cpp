// Clouds: a map sprite that starts transparent on the cloud layer.
#include "nations/cloud_sprite.h"

namespace manifesto {

CloudSprite::CloudSprite(const SpriteLook& look) : MapSprite("CloudSprite", look) { tint.a = 0; }

}  // namespace manifesto
