// The world map on screen: the ocean, every nation in its current colour with its outline, the
// markers and clouds standing on it, and the darkened map while an armed action waits for a target.
// The ocean and nations are kept in a texture, drawn again only when the zoom or the window
// changed; a pan moves the picture and draws only the strips it uncovers, and a nation whose
// colour changed is drawn again within its own bounds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "nations/nation_id.h"
#include "platform/event.h"
#include "platform/math_types.h"
#include "platform/renderer.h"
#include "platform/scene_object.h"
#include "ui/views/common/fit_to_screen.h"
#include "ui/views/map/map_camera.h"
#include "ui/views/map/map_screen_shapes.h"
#include "ui/views/map/map_sprite_painter.h"

namespace manifesto {

class LevelManager;
class LevelUI;
class MapSprite;
class Nation;
class PoolsManager;
struct WorldMap;

// It only reads: the nations' drawn colour (their renderer, which the nations set by progress),
// the pooled sprites' position, scale and tint, and the level's highlight events. In a level it is
// the level's tap camera, so it must live as long as the level, as the objects of one scene do.
class MapView : public SceneObject {
 public:
  // What an armed action asks the player to tap.
  enum class HighlightTarget { None, Nations, Markers };

  // The map draws the level's nations and the pools' sprites; without a level it is plain ocean
  // and land.
  MapView(LevelManager* level, const PoolsManager* pools) : SceneObject("MapView"), level_(level), pools_(pools) {}

  MapCamera camera;
  // Fits the ocean to the widest view; the scene builder points it at the camera control.
  FitToScreen background;

  // The geometry to draw, read from the scene's start on (the scene's loading steps fill it);
  // without one, or without nations in it, the map is plain ocean.
  void SetMap(const WorldMap* map);
  // The HUD whose selected nation is lit; none is lit without one.
  void SetHud(const LevelUI& hud) { hud_ = &hud; }
  HighlightTarget Highlight() const { return highlight_; }
  // The nation object drawn for each nation of the map, by NationId; null where the level has none.
  const std::array<const Nation*, kNationCount>& DrawnNations() const { return nations_; }
  // What the ocean and nations are drawn with: the camera moved by less than half a pixel to whole
  // pixels, so that a pan moves their picture by whole pixels. Markers use the camera itself.
  const MapCamera& PictureCamera() const { return pictureCamera_; }

  void EarlyUpdate() override;
  void Start() override;
  void Draw(Renderer& renderer) override;
  void OnDestroy() override;
  DrawLayer Layer() const override { return DrawLayer::Map; }

 private:
  struct DrawnSprite {
    const MapSprite* sprite;
    MapSpritePainter::Kind kind;
  };

  void ResolveNations();
  void SubscribeToLevel(LevelManager& level);
  // The scene's map sprites, looked up again only when objects have come or gone.
  void RefreshSprites();
  // The bounds of the map, or of a plain ocean when there is none.
  Rect Bounds() const;
  // Graticule lines outside `area`, when one is given, are left out: a see-through line costs the
  // software renderer a scratch surface the size of the whole line, however little of it shows.
  void DrawOcean(Renderer& renderer, const Rect* area = nullptr);
  void DrawGraticule(Renderer& renderer, const Rect& ocean, const Rect* area);
  // Only the nations that reach into `area`, when one is given.
  void DrawNations(Renderer& renderer, float pulse, const Rect* area = nullptr);
  // The nation's bounds on screen, widened by its outline.
  Rect ScreenBounds(std::size_t nation) const;
  // Draws the ocean and the nations again within each changed nation's bounds, over the cache.
  void RedrawChangedNations(Renderer& renderer);
  // Within `area` of the current target: the ocean and the nations that reach into it.
  void RedrawArea(Renderer& renderer, const Rect& area);
  // After a pan by whole pixels, the cache moved into the spare texture and the uncovered strips
  // drawn; false when the view did not move that way or a texture is missing.
  bool ShiftCache(Renderer& renderer, const Rect& view);
  void UpdatePictureCamera();
  void DestroyTextures(Renderer& renderer);
  // The ocean and nations from the cache, drawn into it first when they changed.
  void DrawCachedMap(Renderer& renderer);
  // The nation whose panel the HUD shows, lit over the cache every frame.
  void DrawSelectedNation(Renderer& renderer);
  // Lists in changedNations_ the nations whose drawn colour differs from the cached one; the
  // cache takes the new colours.
  void TakeNationColors();
  template <class Predicate>
  void DrawSprites(Renderer& renderer, Predicate drawn);

  LevelManager* level_;
  const PoolsManager* pools_;
  const LevelUI* hud_ = nullptr;
  const WorldMap* map_ = nullptr;
  MapScreenShapes shapes_;
  std::array<const Nation*, kNationCount> nations_{};
  std::vector<DrawnSprite> sprites_;
  std::size_t seenObjectCount_ = 0;
  const MapSprite* seenNewestPooled_ = nullptr;
  MapSpritePainter painter_;
  // The ocean as a sprite the size of the map's bounds, scaled by the fit.
  Vector2 oceanScale_{1, 1};
  Vector2 fittedViewport_;
  HighlightTarget highlight_ = HighlightTarget::None;
  MapCamera pictureCamera_;
  std::uint64_t pictureRevision_ = ~std::uint64_t{0};  // the camera's revision it was made from
  TextureId cache_ = 0;  // 0 when the renderer has no target texture for this size
  TextureId spare_ = 0;  // what a pan draws the moved picture into; then the two swap
  Vector2 cacheSize_;
  Rect cachedView_;  // the picture camera's view when the cache was drawn
  std::array<Color, kNationCount> cachedColors_{};
  std::vector<std::size_t> changedNations_;  // keeps its capacity from frame to frame
  // A nation's triangles within a redrawn area; they keep their capacity too.
  std::vector<Vector2> areaFill_;
  std::vector<Vector2> areaOutline_;
  bool cacheValid_ = false;
  bool started_ = false;
  std::vector<Subscription> subscriptions_;
};

}  // namespace manifesto
