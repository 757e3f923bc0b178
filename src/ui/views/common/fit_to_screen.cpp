// The background fit: the world height of the widest view, spread over the screen's shape.
#include "ui/views/common/fit_to_screen.h"

#include "ui/views/map/camera_pan_and_zoom.h"

namespace manifesto {

Vector2 FitToScreen::Fit(Vector2 spriteSize, Vector2 scale, Vector2 screen, float orthographicSize,
                         float unitsPerSize) const {
  if (!(spriteSize.x > 0) || !(spriteSize.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return scale;
  const float size = cameraZoom ? cameraZoom->ZoomOutMax() : orthographicSize;
  const float worldHeight = 2 * size * multiple * unitsPerSize;
  if (xAxis) {
    scale.x = multiple * worldHeight / screen.y * screen.x / spriteSize.x;
    if (yAxis) scale.y = worldHeight / spriteSize.y;
  } else if (yAxis) {
    scale.y = worldHeight / spriteSize.y;
  }
  return scale;
}

}  // namespace manifesto
