// Per-frame camera control from the pointer, the wheel and two-finger pinches.
#include "ui/views/map/camera_pan_and_zoom.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/input_state.h"
#include "ui/views/map/map_camera.h"

namespace manifesto {

void CameraPanAndZoom::Zoom(float increment) {
  rig_.SetOrthographicSize(std::clamp(rig_.OrthographicSize() - increment, zoomInMax, zoomOutMax));
}

void CameraPanAndZoom::Awake() {
  rig_.SetWidestSize(zoomOutMax);
  rig_.SetOrthographicSize(zoomOutMax);
}

void CameraPanAndZoom::Update() {
  const InputState& input = engine().input();
  const bool overInterface = input.PointerOverInterfaceElement();
  if (input.TouchCount() > 0 && overInterface) return;
  const Vector2 pointer = input.PointerPosition();

  if (input.PointerPressedThisFrame() && !overInterface && input.TouchCount() != 2) {
    isPanned = true;
    touchStart = rig_.ScreenToWorld(pointer);
  }
  if (input.TouchCount() == 2) {
    isZooming = true;
    Zoom(input.PinchDelta() * kPinchFactor);
  } else {
    // The finger left down after a pinch picks the drag up where it is, so the map does not jump.
    if (isZooming) {
      isZooming = false;
      touchStart = rig_.ScreenToWorld(pointer);
    }
    if (input.PointerHeld() && isPanned && rig_.OrthographicSize() < zoomOutMax)
      rig_.SetPosition(rig_.Position() + (touchStart - rig_.ScreenToWorld(pointer)));
  }

  if (input.PointerReleasedThisFrame()) isPanned = false;
  if (input.WheelDelta() != 0 && !overInterface) Zoom(input.WheelDelta() * kWheelNotch * zoomSpeed);
}

}  // namespace manifesto
