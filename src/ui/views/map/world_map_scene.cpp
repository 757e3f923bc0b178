// The world map's scene objects.
#include "ui/views/map/world_map_scene.h"

#include "platform/scene_manager.h"
#include "ui/views/map/camera_pan_and_zoom.h"
#include "ui/views/map/map_view.h"

namespace manifesto {

// The view comes first because the control is built on its camera. The background gets its zoom
// source before SetMap hands the map to the view.
WorldMapObjects AddWorldMap(SceneBuild& build, const WorldMap& map, LevelManager& level, const PoolsManager& pools) {
  auto& view = build.Create<MapView>(&level, &pools);
  auto& control = build.Create<CameraPanAndZoom>(view.camera);
  view.background.cameraZoom = &control;
  view.SetMap(&map);
  return {view, control};
}

}  // namespace manifesto
