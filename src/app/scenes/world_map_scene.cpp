// The world map's scene objects.
#include "app/scenes/world_map_scene.h"

#include "level/level_manager.h"
#include "platform/scene_manager.h"
#include "ui/views/map/camera_pan_and_zoom.h"
#include "ui/views/map/map_view.h"

namespace manifesto {

WorldMapObjects AddWorldMap(SceneBuild& build, const WorldMap& map, LevelManager& level, const PoolsManager& pools) {
  auto& view = build.Create<MapView>(&level, &pools);
  // The control is built on the view's own camera, so the view must exist first; the background
  // then gets the control by pointer, once both are there.
  auto& control = build.Create<CameraPanAndZoom>(view.camera);
  view.background.cameraZoom = &control;
  view.SetMap(&map);
  level.cam = &view.camera;
  return {view, control};
}

}  // namespace manifesto
