// Puts the world map into a scene being built: the map view and its camera control.
#pragma once

namespace manifesto {

class CameraPanAndZoom;
class LevelManager;
class MapView;
class PoolsManager;
class SceneBuild;
struct WorldMap;

struct WorldMapObjects {
  MapView& view;
  CameraPanAndZoom& cameraControl;
};

// `map` is read from the scene's start on, so the scene's loading steps may still fill it; the view
// draws the level's nations and the pools' sprites on it, and the level tests its taps through the
// view's camera.
WorldMapObjects AddWorldMap(SceneBuild& build, const WorldMap& map, LevelManager& level, const PoolsManager& pools);

}  // namespace manifesto
