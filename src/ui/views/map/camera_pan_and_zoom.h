// The world map's camera control: drag to pan, wheel or pinch to zoom, within the rig's bounds.
#pragma once

#include "platform/math_types.h"
#include "platform/scene_object.h"

namespace manifesto {

class MapCamera;

class CameraPanAndZoom : public SceneObject {
 public:
  // The scroll axis moves this much per wheel notch; zoomSpeed is tuned to it.
  static constexpr float kWheelNotch = 0.1f;
  // Size units per pixel of change in the distance between two fingers.
  static constexpr float kPinchFactor = 0.01f;

  explicit CameraPanAndZoom(MapCamera& rig) : SceneObject("CameraPanAndZoom"), rig_(rig) {}

  float zoomSpeed = 15;
  // Orthographic sizes: the closest and the widest view.
  float zoomInMax = 9;
  float zoomOutMax = 18;
  bool isPanned = false;
  bool isZooming = false;
  // The map point where the drag began.
  Vector2 touchStart;

  float ZoomOutMax() const { return zoomOutMax; }
  // A positive increment zooms in.
  void Zoom(float increment);

  // The rig starts at the widest view, which shows the whole map.
  void Awake() override;
  void Update() override;

 private:
  MapCamera& rig_;
};

}  // namespace manifesto
