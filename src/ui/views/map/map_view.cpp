// Drawing of the world map, and the level state it follows.
#include "ui/views/map/map_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "level/level_manager.h"
#include "nations/map_sprite.h"
#include "nations/nation.h"
#include "nations/pools_manager.h"
#include "nations/world_map.h"
#include "platform/engine.h"
#include "platform/renderer.h"
#include "ui/views/hud/level_ui.h"
#include "ui/views/map/map_projection.h"
#include "ui/views/map/map_style.h"

namespace manifesto {

namespace {

// A plain ocean the size the map generator uses, when there is no map.
constexpr Rect kPlainOceanBounds{0, 0, 2000, 1000};

// Only the three colour channels are scaled. Alpha is kept, so a nation that fades has an outline
// fading with it.
Color Shaded(Color color, float factor) { return {color.r * factor, color.g * factor, color.b * factor, color.a}; }

Color Brightened(Color color, float amount) { return Color::Lerp(color, Color{1, 1, 1, color.a}, amount); }

// Draw passes this function and its negation as the filters of two sprite passes, so each listed
// sprite falls into exactly one of them.
bool IsTapTarget(MapSpritePainter::Kind kind) {
  return kind == MapSpritePainter::Kind::Resistance || kind == MapSpritePainter::Kind::Completed;
}

// Markers first, then clouds, which fly above them.
int DrawRank(MapSpritePainter::Kind kind) {
  switch (kind) {
    case MapSpritePainter::Kind::Explosion: return 0;
    case MapSpritePainter::Kind::Completed:
    case MapSpritePainter::Kind::Resistance: return 1;
    case MapSpritePainter::Kind::Other: return 2;
    case MapSpritePainter::Kind::InfoCloud:
    case MapSpritePainter::Kind::InfectedCloud: return 3;
  }
  return 2;
}

// The triangles of `triangles` whose bounds reach into `area`, copied into `kept`.
std::span<const Vector2> TrianglesWithin(const std::vector<Vector2>& triangles, const Rect& area,
                                         std::vector<Vector2>& kept) {
  // The returned span points into `kept`, so it holds only until the next call with the same
  // vector. DrawNations keeps one buffer for fills and another for outlines because it uses both
  // results together.
  kept.clear();
  for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
    const Vector2 a = triangles[first], b = triangles[first + 1], c = triangles[first + 2];
    // The test uses the triangle's bounding box, so a triangle may be kept although only an empty
    // corner of its box reaches into the area. That costs a little drawing but never drops a
    // triangle that is needed.
    const float left = std::min({a.x, b.x, c.x}), top = std::min({a.y, b.y, c.y});
    const Rect reach{left, top, std::max({a.x, b.x, c.x}) - left, std::max({a.y, b.y, c.y}) - top};
    if (reach.Overlaps(area)) kept.insert(kept.end(), {a, b, c});
  }
  return kept;
}

}  // namespace

// Before Start only the pointer is stored, as Start sets the camera's bounds and resolves the
// nations itself. Afterwards everything derived from the old map has to be renewed here.
void MapView::SetMap(const WorldMap* map) {
  map_ = map;
  if (!started_) return;
  camera.SetBounds(Bounds());
  shapes_.Reset();
  // DrawOcean fits the ocean only when the viewport differs from this one. Clearing it forces a
  // new fit, which a map with other bounds needs even in an unchanged window.
  fittedViewport_ = {};
  cacheValid_ = false;
  ResolveNations();
}

Rect MapView::Bounds() const {
  // A map whose bounds have no area counts as no map here, since the ocean and the projection need
  // a real extent.
  return map_ && map_->bounds.width > 0 && map_->bounds.height > 0 ? map_->bounds : kPlainOceanBounds;
}

void MapView::EarlyUpdate() { camera.SetViewport(engine().renderer().OutputSize()); }

void MapView::Start() {
  started_ = true;
  camera.SetBounds(Bounds());
  camera.SetViewport(engine().renderer().OutputSize());
  ResolveNations();
  if (level_) SubscribeToLevel(*level_);
}

// Slots without a nation in the level stay null, and DrawNations paints those in the plain land
// colour. If two nations share an id, the later one takes the slot.
void MapView::ResolveNations() {
  nations_.fill(nullptr);
  if (!level_) return;
  for (const Nation* nation : level_->GetNations()) {
    // A null nation gets an index just past the end, so the range check below drops it together
    // with ids outside the array.
    const auto index = nation ? static_cast<std::size_t>(nation->NationItem().id) : nations_.size();
    if (index < nations_.size()) nations_[index] = nation;
  }
}

// The handlers capture `this`, so their subscriptions are held by the view. They all write the
// same highlight_, which makes the latest event win: a disarm from either action clears the
// highlight whichever one had set it.
void MapView::SubscribeToLevel(LevelManager& level) {
  subscriptions_.push_back(level.OnHighlightMap.AddScoped(
      [this](bool armed) { highlight_ = armed ? HighlightTarget::Nations : HighlightTarget::None; }));
  subscriptions_.push_back(level.OnResistancePerkEnabled.AddScoped(
      [this](bool armed) { highlight_ = armed ? HighlightTarget::Markers : HighlightTarget::None; }));
  // Every short tap disarms whatever was armed.
  subscriptions_.push_back(level.OnClicked.AddScoped([this](bool clicked) {
    if (!clicked) highlight_ = HighlightTarget::None;
  }));
}

void MapView::RefreshSprites() {
  const MapSprite* newest = pools_ ? pools_->newObject : nullptr;
  const std::size_t count = engine().scenes().ObjectCount();
  // Pools make every map sprite and keep them for the scene's life, so a new pooled object or a
  // change in the number of objects is the only sign the list is out of date.
  if (count == seenObjectCount_ && newest == seenNewestPooled_) return;
  seenObjectCount_ = count;
  seenNewestPooled_ = newest;
  sprites_.clear();
  // The kind is found by a chain of dynamic casts, so it is stored with the sprite once per
  // rebuild instead of being worked out every frame.
  for (const MapSprite* sprite : engine().scenes().FindAll<MapSprite>())
    sprites_.push_back({sprite, MapSpritePainter::KindOf(*sprite)});
  // A stable sort keeps sprites of equal rank in the order the scene returned them, so overlapping
  // markers do not trade places when the list is rebuilt.
  std::stable_sort(sprites_.begin(), sprites_.end(),
                   [](const DrawnSprite& a, const DrawnSprite& b) { return DrawRank(a.kind) < DrawRank(b.kind); });
}

void MapView::UpdatePictureCamera() {
  // pictureRevision_ starts at the largest 64-bit value, so the first call does not mistake a
  // fresh camera for one already copied.
  if (camera.Revision() == pictureRevision_) return;
  pictureRevision_ = camera.Revision();
  // The whole camera is copied before its position is rounded, so zoom, bounds and viewport agree
  // with the original. At 2.5 pixels per map unit, a position of 100.3 lies at pixel 250.75, is
  // rounded to 251 and becomes 100.4.
  pictureCamera_ = camera;
  const float pixels = camera.PixelsPerMapUnit();
  const Vector2 position = camera.Position();
  // Where the view meets the map's edge the camera corrects the position back, exactly.
  pictureCamera_.SetPosition({std::round(position.x * pixels) / pixels, std::round(position.y * pixels) / pixels});
}

void MapView::Draw(Renderer& renderer) {
  // The order of these steps matters: the viewport feeds the picture camera, and the shapes are
  // transformed with that camera. ScreenBounds and the cache read both later in the frame, so they
  // must already agree.
  camera.SetViewport(renderer.OutputSize());
  UpdatePictureCamera();
  if (map_) shapes_.Update(*map_, pictureCamera_);
  RefreshSprites();
  const auto seconds = static_cast<float>(engine().clock().RealTime());
  // The sine is moved into the range 0 to 1. At 1.2 pulses per second one full swing takes about
  // 0.83 seconds.
  const float pulse =
      0.5f + 0.5f * std::sin(seconds * map_style::kHighlightPulsesPerSecond * 2 * std::numbers::pi_v<float>);
  const Rect screen{0, 0, camera.Viewport().x, camera.Viewport().y};

  // This branch leaves the cache and cachedColors_ untouched. Colours that change while the
  // targets pulse are therefore still found as differences by the first DrawCachedMap afterwards.
  if (highlight_ == HighlightTarget::Nations) {
    // The targets pulse every frame, under a mask the ocean lies beneath.
    DrawOcean(renderer);
    renderer.FillRect(screen, map_style::kMask);
    DrawNations(renderer, pulse);
  } else {
    DrawCachedMap(renderer);
    DrawSelectedNation(renderer);
  }
  if (highlight_ != HighlightTarget::Markers) {
    DrawSprites(renderer, [](MapSpritePainter::Kind) { return true; });
    return;
  }
  // Only the markers the player may tap stand above the mask.
  DrawSprites(renderer, [](MapSpritePainter::Kind kind) { return !IsTapTarget(kind); });
  renderer.FillRect(screen, map_style::kMask);
  DrawSprites(renderer, IsTapTarget);
}

void MapView::OnDestroy() { DestroyTextures(engine().renderer()); }

// The handles are zeroed after release, so a second call does nothing and later code sees that
// there is no texture.
void MapView::DestroyTextures(Renderer& renderer) {
  if (cache_ != 0) renderer.DestroyTargetTexture(cache_);
  if (spare_ != 0) renderer.DestroyTargetTexture(spare_);
  cache_ = 0;
  spare_ = 0;
}

// There are three ways through: reuse the picture as it is, shift it after a pan, or draw it all
// again. In the first two, nations with a new colour are then repaired in place.
void MapView::DrawCachedMap(Renderer& renderer) {
  const Vector2 viewport = camera.Viewport();
  if (cacheSize_ != viewport) {
    DestroyTextures(renderer);
    // The ocean covers the whole view, so the picture needs no blending.
    cache_ = renderer.CreateTargetTexture(viewport, true);
    cacheSize_ = viewport;
    cacheValid_ = false;
  }
  // This runs before the choice below, so the recorded colours are brought up to date whichever
  // way the map is drawn.
  TakeNationColors();
  const Rect view = pictureCamera_.View();
  // ShiftCache is tried only when the view differs. It carries old colours along in the moved
  // part, which is why the changed nations are redrawn after it and not before.
  if (cache_ != 0 && cacheValid_ && (cachedView_ == view || ShiftCache(renderer, view))) {
    if (!changedNations_.empty() && renderer.SetTarget(cache_, true)) RedrawChangedNations(renderer);
    renderer.DrawTexture(cache_, {0, 0, viewport.x, viewport.y}, {1, 1, 1, 1});
    return;
  }
  // Without a usable texture the same two calls draw straight to the current target, and the
  // function returns without marking anything as cached.
  const bool cached = cache_ != 0 && renderer.SetTarget(cache_);
  DrawOcean(renderer);
  DrawNations(renderer, 0);
  if (!cached) return;
  renderer.ResetTarget();
  cacheValid_ = true;
  cachedView_ = view;
  renderer.DrawTexture(cache_, {0, 0, viewport.x, viewport.y}, {1, 1, 1, 1});
}

void MapView::TakeNationColors() {
  changedNations_.clear();
  for (std::size_t index = 0; index < nations_.size(); ++index) {
    const Color color = nations_[index] ? nations_[index]->rend.color : map_style::kLand;
    if (color != cachedColors_[index]) changedNations_.push_back(index);
    cachedColors_[index] = color;
  }
}

// Needs a map, which the callers check first. The result is widened to whole pixels: with an
// outline 2 pixels wide the margin is 2, so a left edge at 10.3 gives 8.3 and then 8.
Rect MapView::ScreenBounds(std::size_t nation) const {
  const Rect& bounds = map_->nations[nation].bounds;
  const Vector2 topLeft = pictureCamera_.WorldToScreen({bounds.x, bounds.y});
  const Vector2 bottomRight = pictureCamera_.WorldToScreen({bounds.x + bounds.width, bounds.y + bounds.height});
  // The outline straddles the border, and a pixel more covers the rounding of the edges.
  const float margin = shapes_.OutlineWidth() / 2 + 1;
  const float left = std::floor(std::min(topLeft.x, bottomRight.x) - margin);
  const float top = std::floor(std::min(topLeft.y, bottomRight.y) - margin);
  const float right = std::ceil(std::max(topLeft.x, bottomRight.x) + margin);
  const float bottom = std::ceil(std::max(topLeft.y, bottomRight.y) + margin);
  return {left, top, right - left, bottom - top};
}

void MapView::RedrawChangedNations(Renderer& renderer) {
  // Within the clip everything under the nation is drawn again in the full redraw's order, so the
  // pixels come out as a full redraw would leave them.
  for (std::size_t nation : changedNations_) {
    // A nation out of view needs no repair. Its new colour is already recorded, and it is drawn
    // from the nation itself once a pan uncovers it.
    if (map_ && nation < shapes_.Shapes().size() && shapes_.Shapes()[nation].inView) RedrawArea(renderer, ScreenBounds(nation));
  }
  renderer.ResetTarget();
}

// The opaque ocean goes down first, so see-through fills start afresh and do not build up when
// areas overlap and are drawn twice.
void MapView::RedrawArea(Renderer& renderer, const Rect& area) {
  renderer.SetClip(area);
  DrawOcean(renderer, &area);
  DrawNations(renderer, 0, &area);
}

bool MapView::ShiftCache(Renderer& renderer, const Rect& view) {
  // A different view size means the zoom changed, and a moved picture cannot stand in for a scaled
  // one.
  if (view.width != cachedView_.width || view.height != cachedView_.height) return false;
  const Vector2 viewport = pictureCamera_.Viewport();
  const float pixels = pictureCamera_.PixelsPerMapUnit();
  // The picture moves against the view. If the view goes from x 100 to 104 at 5 pixels per unit,
  // the shift is -20: the old picture lands 20 pixels to the left and a strip 20 pixels wide opens
  // at the right edge.
  const Vector2 shift{(cachedView_.x - view.x) * pixels, (cachedView_.y - view.y) * pixels};
  const Vector2 whole{std::round(shift.x), std::round(shift.y)};
  // Only a move by whole pixels keeps the moved pixels those a full drawing would give.
  constexpr float kTolerance = 0.01f;
  if (std::abs(shift.x - whole.x) > kTolerance || std::abs(shift.y - whole.y) > kTolerance) return false;
  // After a move of a full window or more, nothing of the old picture remains visible, so a full
  // drawing is due.
  if (std::abs(whole.x) >= viewport.x || std::abs(whole.y) >= viewport.y) return false;
  if (spare_ == 0) spare_ = renderer.CreateTargetTexture(viewport, true);
  if (spare_ == 0 || !renderer.SetTarget(spare_, true)) return false;
  renderer.DrawTexture(cache_, {whole.x, whole.y, viewport.x, viewport.y}, {1, 1, 1, 1});
  // A diagonal pan uncovers two strips that share a corner. The corner is simply drawn twice.
  if (whole.x != 0) {
    RedrawArea(renderer, {whole.x > 0 ? 0 : viewport.x + whole.x, 0, std::abs(whole.x), viewport.y});
  }
  if (whole.y != 0) {
    RedrawArea(renderer, {0, whole.y > 0 ? 0 : viewport.y + whole.y, viewport.x, std::abs(whole.y)});
  }
  renderer.ResetTarget();
  // The texture just drawn becomes the cache, and the old one waits to be overwritten by the next
  // pan. Both have the size in cacheSize_.
  std::swap(cache_, spare_);
  cachedView_ = view;
  return true;
}

template <class Predicate>
void MapView::DrawSprites(Renderer& renderer, Predicate drawn) {
  for (const DrawnSprite& sprite : sprites_) {
    // The list is rebuilt only when RefreshSprites notices a change, so each entry is asked
    // whether it has been destroyed before it is drawn.
    if (sprite.sprite->IsDestroyed() || !drawn(sprite.kind)) continue;
    painter_.Draw(renderer, camera, *sprite.sprite, sprite.kind);
  }
}

void MapView::DrawOcean(Renderer& renderer, const Rect* area) {
  const Rect bounds = Bounds();
  // The fit depends on the viewport and the map's bounds; a zoom alone does not repeat it.
  if (fittedViewport_ != pictureCamera_.Viewport()) {
    fittedViewport_ = pictureCamera_.Viewport();
    oceanScale_ = background.Fit({bounds.width, bounds.height}, oceanScale_, pictureCamera_.Viewport(),
                                 pictureCamera_.OrthographicSize(), pictureCamera_.UnitsPerSize());
  }
  const Vector2 size{bounds.width * oceanScale_.x, bounds.height * oceanScale_.y};
  const Vector2 center = bounds.Center();
  const Rect ocean{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};

  const Vector2 topLeft = pictureCamera_.WorldToScreen({ocean.x, ocean.y});
  const Vector2 bottomRight = pictureCamera_.WorldToScreen({ocean.x + ocean.width, ocean.y + ocean.height});
  const float left = std::max(0.0f, topLeft.x);
  const float right = std::min(pictureCamera_.Viewport().x, bottomRight.x);
  // Each band is one flat colour taken at its middle. The bands ignore `area` and rely on the clip
  // set by RedrawArea; only the graticule is filtered by it.
  for (int band = 0; band < map_style::kOceanBands; ++band) {
    const float top = ocean.y + ocean.height * static_cast<float>(band) / map_style::kOceanBands;
    const float bottom = ocean.y + ocean.height * static_cast<float>(band + 1) / map_style::kOceanBands;
    const float screenTop = pictureCamera_.WorldToScreen({0, top}).y;
    const float screenBottom = pictureCamera_.WorldToScreen({0, bottom}).y;
    if (screenBottom < 0 || screenTop > pictureCamera_.Viewport().y) continue;
    const float latitude = std::abs(map_projection::LatitudeAt(bounds, (top + bottom) / 2));
    // The ocean can reach past the map, so the share is capped at 1. The exponent holds the
    // darkening back near the equator: latitude 45 gives about 0.41 instead of 0.5.
    const float polar = std::pow(std::min(latitude / 90.0f, 1.0f), 1.3f);
    // Whole pixels, so neighbouring bands neither overlap nor leave a seam.
    const float y = std::round(screenTop);
    // A band's bottom is computed like the next band's top, so both round to the same pixel. Edges
    // at 100.4 and 125.6 give a band from 100 to 126, and the next starts at 126.
    renderer.FillRect({left, y, right - left, std::round(screenBottom) - y},
                      Color::Lerp(map_style::kOceanEquator, map_style::kOceanPolar, polar));
  }
  DrawGraticule(renderer, ocean, area);
}

void MapView::DrawGraticule(Renderer& renderer, const Rect& ocean, const Rect* area) {
  const auto line = [&renderer, area](Vector2 from, Vector2 to, Color color) {
    // An upright or level line has no extent in one direction, so its box is widened by a pixel on
    // each side before the overlap test.
    const Rect reach{std::min(from.x, to.x) - 1, std::min(from.y, to.y) - 1, std::abs(to.x - from.x) + 2,
                     std::abs(to.y - from.y) + 2};
    if (!area || reach.Overlaps(*area)) renderer.DrawLine(from, to, 1, color);
  };
  const Rect bounds = Bounds();
  const float top = std::max(ocean.y, bounds.y);
  const float bottom = std::min(ocean.y + ocean.height, bounds.y + bounds.height);
  for (int longitude = -180; longitude <= 180; longitude += map_style::kGraticuleStep) {
    const float x = map_projection::MapX(bounds, static_cast<float>(longitude));
    line(pictureCamera_.WorldToScreen({x, top}), pictureCamera_.WorldToScreen({x, bottom}), map_style::kGraticule);
  }
  // The poles themselves are left out: with a step of 30 the parallels run from -60 to 60. Those
  // beyond the map's own latitudes are skipped as well.
  for (int latitude = -90 + map_style::kGraticuleStep; latitude < 90; latitude += map_style::kGraticuleStep) {
    if (latitude > map_projection::kTopLatitude || latitude < map_projection::kBottomLatitude) continue;
    const float y = map_projection::MapY(bounds, static_cast<float>(latitude));
    line(pictureCamera_.WorldToScreen({ocean.x, y}), pictureCamera_.WorldToScreen({ocean.x + ocean.width, y}),
         latitude == 0 ? map_style::kEquator : map_style::kGraticule);
  }
}

void MapView::DrawSelectedNation(Renderer& renderer) {
  // The check for a selected nation also protects the loop below, where a null selection would
  // match every empty slot.
  if (!hud_ || !hud_->selectedNation || !map_) return;
  const auto& shapes = shapes_.Shapes();
  for (std::size_t index = 0; index < shapes.size() && index < nations_.size(); ++index) {
    if (nations_[index] != hud_->selectedNation || !shapes[index].inView) continue;
    renderer.FillTriangles(shapes[index].fill, map_style::kSelectedTint);
    renderer.FillTriangles(shapes[index].outline, map_style::kHighlight);
  }
}

void MapView::DrawNations(Renderer& renderer, float pulse, const Rect* area) {
  if (!map_) return;
  const auto& shapes = shapes_.Shapes();
  const bool targets = highlight_ == HighlightTarget::Nations;
  for (std::size_t index = 0; index < shapes.size(); ++index) {
    const MapScreenShapes::Shape& shape = shapes[index];
    // The bounds are worked out only for a partial redraw. A full one needs just the inView flag.
    if (!shape.inView || (area && !ScreenBounds(index).Overlaps(*area))) continue;
    const Nation* nation = nations_[index];
    Color fill = nation ? nation->rend.color : map_style::kLand;
    if (targets) fill = Brightened(fill, map_style::kHighlightBrighten * pulse);
    // Within an area only the triangles that reach into it are worth the renderer's setup.
    const std::span<const Vector2> fillTriangles = area ? TrianglesWithin(shape.fill, *area, areaFill_) : shape.fill;
    // Both spans may point into the reused buffers, so they are valid only until the next nation
    // is handled.
    const std::span<const Vector2> outline = area ? TrianglesWithin(shape.outline, *area, areaOutline_) : shape.outline;
    renderer.FillTriangles(fillTriangles, fill);
    if (targets) {
      renderer.FillTriangles(outline, map_style::kHighlight.WithAlpha(0.45f + 0.55f * pulse));
      continue;
    }
    renderer.FillTriangles(outline, Shaded(fill, map_style::kOutlineShade));
    // A war operation blinks the nation's opacity down to 0.8; its outline lights up with it.
    const float flash = std::clamp((1 - fill.a) * 5, 0.0f, 1.0f);
    // An opacity of 0.9 gives a flash of 0.5, and 0.8 gives 1. The white goes over the shaded
    // outline, and an opaque nation skips this extra pass.
    if (flash > 0) renderer.FillTriangles(outline, map_style::kFlash.WithAlpha(flash));
  }
}

}  // namespace manifesto
