// The drawing interface on SDL_Renderer: geometry, PNG textures, SDL_ttf text and icon glyphs.
#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/content_path.h"
#include "platform/log.h"
#include "platform/sdl/round_outline.h"
#include "platform/text_size_estimate.h"
#include "platform/utf8.h"

namespace manifesto {

namespace {

// Turns drawing calls into SDL draws on one renderer, which targets either the window or a texture
// chosen with SetTarget until ResetTarget. Round shapes first become an outline in outline_, then
// a triangle fan in vertices_, or equivalent rectangles when drawing in software. Text and icons
// are rendered once in white, kept in texts_, and tinted as they are copied. The draw methods rely
// on two pieces of shared state: the clip, with clippedAway_ standing for an empty one, and a draw
// blend mode that is SDL_BLENDMODE_BLEND between calls. Create must succeed first, and a frame
// runs from BeginFrame to EndFrame.
struct FontFile {
  const char* name;
  const char* systemFolder;  // where the Debian packages fonts-dejavu-core and fonts-font-awesome put it
};

// By FontKind.
constexpr std::array<FontFile, 3> kFontFiles{{
    {"DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/"},
    {"DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/"},
    {"fontawesome-webfont.ttf", "/usr/share/fonts/truetype/font-awesome/"},
}};

// Colour modulation multiplies a texture's channels, so glyphs rendered in white take on exactly
// the tint, and one cached texture serves every text colour.
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Font also builds its cache keys from this limit, so a pixel size above it could collide with a
// key of the next font kind.
constexpr int kMaximumPixelSize = 512;

// Rows of a colour patch: a taller see-through rectangle is blended in bands this high.
constexpr int kPatchHeight = 64;

// The software renderer blends a see-through triangle through an ARGB8888 surface unless the
// window's own format has alpha.
Uint32 WindowBlendFormat(SDL_Renderer* renderer, SDL_Window* window) {
  // SDL_PIXELFORMAT_UNKNOWN doubles as the answer "not a software renderer"; the constructor
  // derives software_ from it.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)
    return SDL_PIXELFORMAT_UNKNOWN;
  const SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || surface->format->Amask == 0) return SDL_PIXELFORMAT_ARGB8888;
  return surface->format->format;
}

// The error_code overloads make an unreadable folder count as "not found" instead of throwing. An
// empty result means neither place has the file.
std::string FindFontFile(const std::string& contentDir, const FontFile& file) {
  std::error_code error;
  if (!contentDir.empty()) {
    const auto own = std::filesystem::path(contentDir) / "fonts" / file.name;
    if (std::filesystem::is_regular_file(own, error)) return own.string();
  }
  const auto system = std::filesystem::path(file.systemFolder) / file.name;
  if (std::filesystem::is_regular_file(system, error)) return system.string();
  return {};
}

// Maps 0..1 to 0..255 with rounding and clamps what lies outside: 0.5 gives 127.5 and so 128,
// while 1.7 gives 255. Clamping comes before the cast because an out-of-range value would wrap in
// a Uint8.
Uint8 Channel(float value) {
  if (!(value > 0)) return 0;  // also NaN
  return static_cast<Uint8>(std::lround(std::min(value, 1.0f) * 255));
}

SDL_Color ToSdl(Color color) { return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}; }

// Rounds to a whole size within 1..kMaximumPixelSize: 14.5 becomes 15, 0.3 becomes 1 and 600
// becomes 512. The negated comparison sends NaN to 1 as well.
int PixelSize(float size) {
  if (!(size >= 1)) return 1;
  return static_cast<int>(std::lround(std::min(size, static_cast<float>(kMaximumPixelSize))));
}

// The bounds of the pixels a glyph actually covers inside its rendered line box.
SDL_Rect InkBounds(SDL_Surface* surface) {
  // Converting first gives one known layout with alpha in the top byte, whatever format the glyph
  // surface came in.
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!pixels) return {};
  // The bounds start inside out, so the first covered pixel sets all four. If right is still -1
  // after the loop, no pixel was covered and the result is an empty rectangle.
  int left = pixels->w, top = pixels->h, right = -1, bottom = -1;
  SDL_LockSurface(pixels);
  for (int y = 0; y < pixels->h; ++y) {
    // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond its visible
    // pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
    for (int x = 0; x < pixels->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  SDL_UnlockSurface(pixels);
  SDL_FreeSurface(pixels);
  if (right < 0) return {};
  // Both edges are inclusive, hence the + 1: covered columns 3 to 10 are 8 pixels wide.
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

// Only a missing renderer or a failed SDL_ttf start is fatal and fills error; without PNG support
// the game still runs. A failed accelerated attempt falls through to the software renderer, which
// is created without the vsync flag.
std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window, bool software, bool vsync,
                                                 const std::string& contentDir, std::string& error) {
  const Uint32 present = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer = nullptr;
  if (!software) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | present);
    if (!renderer)
      LogWarning(std::string("Renderer: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    // No SdlRenderer owns the handle yet, so it has to be destroyed by hand on this path.
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    LogWarning(std::string("Renderer: no PNG support: ") + IMG_GetError());
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, WindowBlendFormat(renderer, window), contentDir));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Uint32 windowFormat, const std::string& contentDir)
    : renderer_(renderer),
      software_(windowFormat != SDL_PIXELFORMAT_UNKNOWN),
      windowBlendFormat_(windowFormat),
      contentDir_(contentDir) {
  // This sets the resting blend mode. Methods that draw opaque shapes switch to SDL_BLENDMODE_NONE
  // and must switch back, or later see-through shapes would overwrite what is below them.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // The index serves as a FontKind too, so kFontFiles has to stay in the order of that
  // enumeration. A font that is not found leaves its path empty, which Font later turns into a
  // null font.
  for (std::size_t kind = 0; kind < kFontKindCount; ++kind) {
    fontPaths_[kind] = FindFontFile(contentDir, kFontFiles[kind]);
    if (fontPaths_[kind].empty()) {
      LogError(std::string("Font: ") + kFontFiles[kind].name + " not found in " +
               (contentDir.empty() ? std::string() : contentDir + "/fonts/ or ") + kFontFiles[kind].systemFolder +
               (static_cast<FontKind>(kind) == FontKind::Icons ? "; icons are not drawn"
                                                               : "; its text is measured by estimate and not drawn"));
    }
  }
}

// Everything made from the renderer or by SDL_ttf is released before its owner: textures before
// SDL_DestroyRenderer, fonts before TTF_Quit. Null entries are skipped because failed fonts and
// destroyed targets stay in their tables.
SdlRenderer::~SdlRenderer() {
  texts_.Clear();  // its textures must go before the renderer they belong to
  for (const auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  for (const Texture& texture : textures_)
    if (texture.texture) SDL_DestroyTexture(texture.texture);
  if (patch_) SDL_DestroyTexture(patch_);
  SDL_DestroyRenderer(renderer_);
  IMG_Quit();
  TTF_Quit();
}

Vector2 SdlRenderer::OutputSize() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlRenderer::BeginFrame(Color clear) {
  // A clip left over from the previous frame, even an empty one, would otherwise keep limiting the
  // new frame's drawing.
  ClearClip();
  const SDL_Color color = ToSdl(clear);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() { SDL_RenderPresent(renderer_); }

void SdlRenderer::FillRect(const Rect& rect, Color color) {
  if (clippedAway_) return;
  const SDL_Color sdl = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, sdl.r, sdl.g, sdl.b, sdl.a);
  const SDL_FRect area{rect.x, rect.y, rect.width, rect.height};
  const bool opaque = sdl.a == SDL_ALPHA_OPAQUE;
  // At full alpha, blending would give the same colour, so the pixels are simply overwritten.
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &area);
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// When RoundedRectOutline returns false there is no outline to fill and the plain rectangle is
// drawn. Otherwise outline_ holds the shape, and the rectangle's centre serves as the fan's inner
// point.
void SdlRenderer::FillRoundedRect(const Rect& rect, float radius, Color color) {
  if (!RoundedRectOutline(rect, radius, outline_)) {
    FillRect(rect, color);
    return;
  }
  if (clippedAway_) return;
  FillOutline(rect.Center(), ToSdl(color));
}

// Draws the border inside the rectangle. The edge is limited to half of each side, so a 10 by 4
// rectangle with thickness 3 gets an edge of 2 and is filled completely.
void SdlRenderer::OutlineRect(const Rect& rect, float thickness, Color color) {
  const float edge = std::min({thickness, rect.width / 2, rect.height / 2});
  if (clippedAway_ || !(edge > 0)) return;
  const SDL_Color sdl = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, sdl.r, sdl.g, sdl.b, sdl.a);
  // The left and right strips leave out the corners that the top and bottom ones already cover.
  // Overlapping strips would blend a see-through colour twice there. At height 40 and edge 2, they
  // are 36 high.
  const float inner = rect.height - 2 * edge;
  const SDL_FRect sides[4]{
      {rect.x, rect.y, rect.width, edge},
      {rect.x, rect.y + rect.height - edge, rect.width, edge},
      {rect.x, rect.y + edge, edge, inner},
      {rect.x + rect.width - edge, rect.y + edge, edge, inner},
  };
  SDL_RenderFillRectsF(renderer_, sides, 4);
}

void SdlRenderer::FillTriangles(std::span<const Vector2> vertices, Color color) {
  if (clippedAway_) return;
  const SDL_Color sdl = ToSdl(color);
  vertices_.clear();
  // Vertices are taken in threes and an incomplete last triangle is dropped: of 8 vertices, 6 are
  // used.
  const std::size_t whole = vertices.size() - vertices.size() % 3;
  for (std::size_t index = 0; index < whole; ++index) AddVertex(vertices[index], sdl);
  SubmitGeometry();
}

// Draws the line as a quad of two triangles, at least one pixel thick. A line of zero length has
// no direction and draws nothing.
void SdlRenderer::DrawLine(Vector2 from, Vector2 to, float thickness, Color color) {
  const Vector2 along = to - from;
  const float length = along.Length();
  if (clippedAway_ || !(length > 0)) return;
  const float half = std::max(thickness, 1.0f) / 2;
  // This is the line's perpendicular, scaled to half the thickness. From (0, 0) to (10, 0) with
  // thickness 4 it is (0, 10) * (2 / 10) = (0, 2), so the corners lie 2 above and 2 below each
  // end.
  const Vector2 across = Vector2{-along.y, along.x} * (half / length);
  const SDL_Color sdl = ToSdl(color);
  vertices_.clear();
  AddTriangle(from + across, from - across, to - across, sdl);
  AddTriangle(from + across, to - across, to + across, sdl);
  SubmitGeometry();
}

void SdlRenderer::FillCircle(Vector2 center, float radius, Color color) {
  if (clippedAway_ || !(radius > 0)) return;
  CircleOutline(center, radius, outline_);
  FillOutline(center, ToSdl(color));
}

void SdlRenderer::AddVertex(Vector2 position, SDL_Color color) {
  vertices_.push_back(SDL_Vertex{{position.x, position.y}, color, {0, 0}});
}

void SdlRenderer::AddTriangle(Vector2 first, Vector2 second, Vector2 third, SDL_Color color) {
  AddVertex(first, color);
  AddVertex(second, color);
  AddVertex(third, color);
}

// Expects outline_ to be filled by the caller. The rectangle route is tried only in software and
// only where its pixels can match the triangles'; when the cache gives no rectangles or the colour
// patch is unavailable, the triangle fan below draws the whole shape.
void SdlRenderer::FillOutline(Vector2 center, SDL_Color color) {
  if (software_ && (color.a == SDL_ALPHA_OPAQUE || CanBlendLikeTriangles())) {
    const std::vector<SDL_Rect>* rectangles = fanRows_.Find(center, outline_, DrawableArea());
    if (rectangles && FillFanRectangles(*rectangles, color)) return;
  }
  vertices_.clear();
  for (std::size_t index = 0; index < outline_.size(); ++index)
    AddTriangle(center, outline_[index], outline_[(index + 1) % outline_.size()], color);
  SubmitGeometry();
}

// Sends the whole batch but leaves vertices_ filled, so each caller clears it before gathering its
// own shape. The first vertex's alpha decides the blend mode for all of them.
void SdlRenderer::SubmitGeometry() {
  if (vertices_.empty()) return;
  // Every call draws in one colour. Opaque shapes skip blending, which the software renderer does
  // through a scratch surface per triangle.
  const bool opaque = vertices_.front().color.a == SDL_ALPHA_OPAQUE;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// In drawing coordinates, which a cached picture's origin moves against the target's pixels.
SDL_Rect SdlRenderer::DrawableArea() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  // Negating the viewport's position expresses the target's own area in drawing coordinates. With
  // a 100 by 80 target and a viewport at (-20, -10), the visible output starts at (20, 10) and is
  // still 100 by 80.
  const SDL_Rect output{-viewport.x, -viewport.y, width, height};
  const SDL_Rect inViewport{0, 0, viewport.w, viewport.h};
  SDL_Rect visible{};
  if (!SDL_IntersectRect(&output, &inViewport, &visible)) return {0, 0, 0, 0};
  SDL_Rect area = visible;
  // The clip is already in drawing coordinates, so it can be intersected directly. An empty
  // overlap gives an empty area, not the unclipped one.
  if (clip_ && !SDL_IntersectRect(&*clip_, &visible, &area)) return {0, 0, 0, 0};
  return area;
}

// The patch is ARGB8888, and so are the textures made by CreateTargetTexture, so drawing into a
// target qualifies. The window qualifies only if its triangles are blended through that same
// format.
bool SdlRenderer::CanBlendLikeTriangles() const {
  return !drawingIntoWindow_ || windowBlendFormat_ == SDL_PIXELFORMAT_ARGB8888;
}

bool SdlRenderer::FillFanRectangles(const std::vector<SDL_Rect>& rectangles, SDL_Color color) {
  // Nothing to fill counts as done; returning false would make FillOutline draw the shape again as
  // triangles.
  if (rectangles.empty()) return true;
  if (color.a == SDL_ALPHA_OPAQUE) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRects(renderer_, rectangles.data(), static_cast<int>(rectangles.size()));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
  }
  // SDL blends a see-through rectangle by another formula than a triangle, so the rectangles are
  // copied from a patch of the colour: the same blit of the same pixels as the triangles'.
  int width = 0;
  // The widest rectangle sets the patch width, so a single patch serves the whole shape.
  for (const SDL_Rect& rectangle : rectangles) width = std::max(width, rectangle.w);
  SDL_Texture* patch = ColourPatch(color, width);
  if (!patch) return false;
  for (const SDL_Rect& rectangle : rectangles)
    for (int band = 0; band < rectangle.h; band += kPatchHeight) {
      // The last band is cut to what remains: a rectangle 150 high is copied as bands of 64, 64
      // and 22. Source and destination have equal sizes, so the copy never scales.
      const int height = std::min(kPatchHeight, rectangle.h - band);
      const SDL_Rect source{0, 0, rectangle.w, height};
      const SDL_Rect destination{rectangle.x, rectangle.y + band, rectangle.w, height};
      SDL_RenderCopy(renderer_, patch, &source, &destination);
    }
  return true;
}

// Keeps one patch that only grows in width and tracks how many of its left columns hold the
// current colour. A repeated colour at the same or a smaller width therefore costs no upload.
SDL_Texture* SdlRenderer::ColourPatch(SDL_Color color, int width) {
  if (width > patchWidth_) {
    if (patchFailed_) return nullptr;
    if (patch_) SDL_DestroyTexture(patch_);
    patch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, kPatchHeight);
    patchWidth_ = patch_ ? width : 0;
    // A new texture's contents are undefined, so no column counts as filled yet.
    patchFilledWidth_ = 0;
    if (!patch_) {
      LogWarning(std::string("Renderer: no colour patch, see-through round shapes are drawn as triangles: ") +
                 SDL_GetError());
      // A failed creation is remembered, so it is neither retried nor logged for every shape that
      // follows.
      patchFailed_ = true;
      return nullptr;
    }
    SDL_SetTextureBlendMode(patch_, SDL_BLENDMODE_BLEND);
  }
  // Packs the channels in ARGB8888 order: red at alpha 128 becomes 0x80FF0000.
  const Uint32 pixel = (Uint32{color.a} << 24) | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
  // Another colour invalidates every column. With the same colour, going from 40 filled columns to
  // 60 writes only columns 40 to 59.
  if (pixel != patchColour_) patchFilledWidth_ = 0;
  if (width <= patchFilledWidth_) return patch_;
  // Only the columns not yet of this colour are filled.
  const SDL_Rect area{patchFilledWidth_, 0, width - patchFilledWidth_, kPatchHeight};
  void* pixels = nullptr;
  int pitch = 0;
  // The returned pointer starts at the area's first column, not at the texture's. On failure the
  // recorded colour and width are not advanced, so the next call tries the fill again.
  if (SDL_LockTexture(patch_, &area, &pixels, &pitch) != 0) return nullptr;
  for (int row = 0; row < kPatchHeight; ++row) {
    auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + row * pitch);
    std::fill(line, line + area.w, pixel);
  }
  SDL_UnlockTexture(patch_);
  patchColour_ = pixel;
  patchFilledWidth_ = width;
  return patch_;
}

// The cache key is the path as given, before it is resolved. A failure is stored as id 0, which
// the drawing and size methods treat as "no texture".
TextureId SdlRenderer::LoadTexture(const std::string& path) {
  if (const auto known = textureIds_.find(path); known != textureIds_.end()) return known->second;
  const std::string resolved = ResolveContentPath(contentDir_, path);
  SDL_Texture* texture = IMG_LoadTexture(renderer_, resolved.c_str());
  if (!texture) {
    LogError("Texture: cannot load " + resolved + ": " + IMG_GetError());
    textureIds_.emplace(path, 0);
    return 0;
  }
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  textures_.push_back({texture, width, height});
  // Taken after the push, the vector's size is the new index plus one, which keeps 0 free for
  // "none".
  const auto id = static_cast<TextureId>(textures_.size());
  textureIds_.emplace(path, id);
  return id;
}

// Unknown ids and destroyed targets both report a zero size, the latter because their slot was
// reset.
Vector2 SdlRenderer::TextureSize(TextureId texture) const {
  if (texture == 0 || texture > textures_.size()) return {};
  const Texture& entry = textures_[texture - 1];
  return {static_cast<float>(entry.width), static_cast<float>(entry.height)};
}

void SdlRenderer::DrawTexture(TextureId texture, const Rect& destination, Color tint) {
  if (clippedAway_ || texture == 0 || texture > textures_.size()) return;
  SDL_Texture* handle = textures_[texture - 1].texture;
  if (!handle) return;
  const SDL_Color sdl = ToSdl(tint);
  // SDL keeps the tint and alpha on the texture itself, so both are set for every draw; otherwise
  // the previous caller's tint would carry over.
  SDL_SetTextureColorMod(handle, sdl.r, sdl.g, sdl.b);
  SDL_SetTextureAlphaMod(handle, sdl.a);
  const SDL_FRect area{destination.x, destination.y, destination.width, destination.height};
  SDL_RenderCopyF(renderer_, handle, nullptr, &area);
}

TextureId SdlRenderer::CreateTargetTexture(Vector2 size, bool opaque) {
  // Rejects sizes below one pixel and NaN; larger ones are capped at 16384 before the conversion
  // to int.
  if (!(size.x >= 1) || !(size.y >= 1)) return 0;
  const int width = static_cast<int>(std::lround(std::min(size.x, 16384.0f)));
  const int height = static_cast<int>(std::lround(std::min(size.y, 16384.0f)));
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture) {
    LogWarning(std::string("Renderer: no target texture: ") + SDL_GetError());
    return 0;
  }
  // An opaque target is copied over what lies below it, while any other is blended by its alpha.
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  textures_.push_back({texture, width, height, true});
  return static_cast<TextureId>(textures_.size());
}

// Only target textures can be destroyed this way; ids from LoadTexture are ignored, since
// textureIds_ would go on handing them out.
void SdlRenderer::DestroyTargetTexture(TextureId texture) {
  if (texture == 0 || texture > textures_.size()) return;
  Texture& entry = textures_[texture - 1];
  if (!entry.target || !entry.texture) return;
  SDL_DestroyTexture(entry.texture);
  // The slot is emptied, not erased, because erasing it would shift the ids of all later textures.
  entry = {nullptr, 0, 0, true};
}

// On false the previous target and clip stay in force. On success drawing goes into the texture,
// and unless keep is set it is first cleared to full transparency.
bool SdlRenderer::SetTarget(TextureId texture, bool keep) {
  if (texture == 0 || texture > textures_.size()) return false;
  const Texture& entry = textures_[texture - 1];
  if (!entry.target || !entry.texture || SDL_SetRenderTarget(renderer_, entry.texture) != 0) return false;
  drawingIntoWindow_ = false;
  // Resetting the clip here and in ResetTarget keeps clip_ and SDL's own clip in agreement when
  // the target changes.
  ClearClip();
  if (keep) return true;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  return true;
}

void SdlRenderer::ResetTarget() {
  SDL_SetRenderTarget(renderer_, nullptr);
  drawingIntoWindow_ = true;
  ClearClip();
}

TTF_Font* SdlRenderer::Font(FontKind kind, int pixelSize) {
  // Sizes run from 1 to 512, so multiplying the kind by 513 gives each kind its own key range:
  // kind 1 at size 14 is 527.
  const int key = static_cast<int>(kind) * (kMaximumPixelSize + 1) + pixelSize;
  if (const auto known = fonts_.find(key); known != fonts_.end()) return known->second;
  const std::string& path = fontPaths_[static_cast<std::size_t>(kind)];
  TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
  if (!font && !path.empty()) LogError("Font: cannot open " + path + ": " + TTF_GetError());
  // A null font is stored too, so a file that cannot be opened is tried and logged once per kind
  // and size.
  fonts_.emplace(key, font);
  return font;
}

// Returns null for empty text or a missing font. A failed rendering is cached with a null texture,
// so callers must check the texture as well as the entry.
const TextTextureCache::Entry* SdlRenderer::TextEntry(FontKind kind, int pixelSize, std::string_view text) {
  if (text.empty()) return nullptr;
  if (const auto* cached = texts_.Find(kind, pixelSize, text)) return cached;
  TTF_Font* font = Font(kind, pixelSize);
  if (!font) return nullptr;
  textBuffer_.assign(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, textBuffer_.c_str(), kWhite);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (!texture) LogError("Text: cannot render \"" + textBuffer_ + "\": " + SDL_GetError());
  // The size is read before the surface is freed on the next line.
  const SDL_Rect source = surface ? SDL_Rect{0, 0, surface->w, surface->h} : SDL_Rect{};
  if (surface) SDL_FreeSurface(surface);
  return &texts_.Insert(kind, pixelSize, text, texture, source);
}

const TextTextureCache::Entry* SdlRenderer::IconEntry(TTF_Font* font, int pixelSize, char32_t glyph) {
  char encoded[4];
  // A code point takes at most 4 bytes in UTF-8, and those bytes let icons share the text cache
  // under FontKind::Icons.
  const std::string_view key(encoded, EncodeCodePoint(glyph, encoded));
  if (const auto* cached = texts_.Find(FontKind::Icons, pixelSize, key)) return cached;
  if (!TTF_GlyphIsProvided32(font, glyph)) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(glyph));
    LogWarning(std::string("Icon: the icon font has no glyph ") + name);
    return &texts_.Insert(FontKind::Icons, pixelSize, key, nullptr, {});
  }
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, glyph, kWhite);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (!texture) LogError(std::string("Icon: cannot render a glyph: ") + SDL_GetError());
  // The texture holds the glyph's whole line box, but the entry's source is just the inked part,
  // so DrawIcon can fit and centre what is actually visible.
  const SDL_Rect ink = surface ? InkBounds(surface) : SDL_Rect{};
  if (surface) SDL_FreeSurface(surface);
  // Icons are stretched to fit their box, unlike text, which is copied at its rendered size.
  if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return &texts_.Insert(FontKind::Icons, pixelSize, key, texture, ink);
}

// The entry's texture must not be null; DrawText and DrawIcon both check this first.
void SdlRenderer::CopyEntry(const TextTextureCache::Entry& entry, const SDL_FRect& destination, Color color) {
  const SDL_Color sdl = ToSdl(color);
  SDL_SetTextureColorMod(entry.texture, sdl.r, sdl.g, sdl.b);
  SDL_SetTextureAlphaMod(entry.texture, sdl.a);
  SDL_RenderCopyF(renderer_, entry.texture, &entry.source, &destination);
}

// Takes the size from a cached rendering when there is one, and otherwise measures without
// rendering. A missing font falls back to an estimate from the unrounded size, so layout still
// works.
Vector2 SdlRenderer::MeasureText(std::string_view text, const TextStyle& style) {
  const int pixelSize = PixelSize(style.size);
  TTF_Font* font = Font(style.font, pixelSize);
  if (!font) return EstimateTextSize(text, style.size);
  const auto* cached = texts_.Find(style.font, pixelSize, text);
  if (cached && cached->texture) return {static_cast<float>(cached->source.w), static_cast<float>(cached->source.h)};
  textBuffer_.assign(text);
  int width = 0, height = 0;
  if (TTF_SizeUTF8(font, textBuffer_.c_str(), &width, &height) != 0)
    return {0, static_cast<float>(TTF_FontHeight(font))};
  return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlRenderer::DrawText(std::string_view text, Vector2 topLeft, const TextStyle& style) {
  if (clippedAway_) return;
  const auto* entry = TextEntry(style.font, PixelSize(style.size), text);
  if (!entry || !entry->texture) return;
  const auto width = static_cast<float>(entry->source.w);
  // The shift moves the left edge back from the anchor: text 80 wide at x 100 starts at 60 when
  // centred and at 20 when right-aligned.
  const float shift = style.align == TextAlign::Center ? width / 2 : style.align == TextAlign::Right ? width : 0;
  // Whole pixels keep the glyphs as sharp as SDL_ttf rendered them.
  const SDL_FRect area{std::round(topLeft.x - shift), std::round(topLeft.y), width,
                       static_cast<float>(entry->source.h)};
  CopyEntry(*entry, area, style.color);
}

void SdlRenderer::DrawIcon(char32_t glyph, const Rect& box, Color color) {
  if (clippedAway_ || !(box.width > 0) || !(box.height > 0)) return;
  const int pixelSize = PixelSize(std::min(box.width, box.height));
  TTF_Font* font = Font(FontKind::Icons, pixelSize);
  if (!font) return;
  const auto* entry = IconEntry(font, pixelSize, glyph);
  if (!entry || !entry->texture || entry->source.w <= 0 || entry->source.h <= 0) return;
  const auto inkWidth = static_cast<float>(entry->source.w), inkHeight = static_cast<float>(entry->source.h);
  // The smaller ratio keeps the icon's proportions. Ink of 12 by 18 in a 24 by 24 box scales by
  // 4/3 to 16 by 24, leaving 4 pixels on each side.
  const float scale = std::min(box.width / inkWidth, box.height / inkHeight);
  const float width = inkWidth * scale, height = inkHeight * scale;
  const SDL_FRect area{box.x + (box.width - width) / 2, box.y + (box.height - height) / 2, width, height};
  CopyEntry(*entry, area, color);
}

// Replaces the current clip rather than narrowing it. An empty or NaN size only sets clippedAway_,
// which makes the draw methods return early until the next SetClip or ClearClip.
void SdlRenderer::SetClip(const Rect& clip) {
  clippedAway_ = !(clip.width > 0) || !(clip.height > 0);
  if (clippedAway_) return;
  const int left = static_cast<int>(std::floor(clip.x)), top = static_cast<int>(std::floor(clip.y));
  // Edges are rounded outward so partly covered pixels stay drawable: x 10.4 with width 20 becomes
  // 10 to 31, a width of 21.
  const SDL_Rect area{left, top, static_cast<int>(std::ceil(clip.x + clip.width)) - left,
                      static_cast<int>(std::ceil(clip.y + clip.height)) - top};
  SDL_RenderSetClipRect(renderer_, &area);
  clip_ = area;
}

void SdlRenderer::ClearClip() {
  clippedAway_ = false;
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Reads back the current render target, so call it before EndFrame, since a presented back buffer
// no longer has defined contents.
bool SdlRenderer::SaveScreenshot(const std::string& path) {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) {
    LogError(std::string("Screenshot: no output to read: ") + SDL_GetError());
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    LogError(std::string("Screenshot: ") + SDL_GetError());
    return false;
  }
  bool saved = false;
  // The surface and the read request name the same pixel format, so the rows land in it without
  // conversion. Each failure is logged, and the surface is freed on every outcome.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0)
    LogError(std::string("Screenshot: cannot read the pixels: ") + SDL_GetError());
  else if (IMG_SavePNG(surface, path.c_str()) != 0)
    LogError("Screenshot: cannot write " + path + ": " + IMG_GetError());
  else
    saved = true;
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace manifesto
