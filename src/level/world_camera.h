// The camera that turns a pointer position on the screen into map units for the level's tap test.
#pragma once

#include "platform/math_types.h"

namespace manifesto {

class WorldCamera {
 public:
  virtual ~WorldCamera() = default;
  virtual Vector2 ScreenToWorld(Vector2 screen) const = 0;
};

}  // namespace manifesto
