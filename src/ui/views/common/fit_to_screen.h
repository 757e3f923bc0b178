// Scales a background sprite so that it fills the screen at the camera's widest view.
#pragma once

#include "platform/math_types.h"

namespace manifesto {

class CameraPanAndZoom;

struct FitToScreen {
  bool xAxis = true;
  bool yAxis = true;
  float multiple = 1;
  // Without it the camera's current orthographic size is fitted.
  const CameraPanAndZoom* cameraZoom = nullptr;

  // The sprite's new scale. Sizes are in world units, except `screen` in pixels; `unitsPerSize`
  // turns the orthographic size into world units. An axis not fitted keeps `scale`.
  Vector2 Fit(Vector2 spriteSize, Vector2 scale, Vector2 screen, float orthographicSize, float unitsPerSize) const;
};

}  // namespace manifesto
