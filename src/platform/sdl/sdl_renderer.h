// The drawing interface on SDL_Renderer: geometry, PNG textures, SDL_ttf text and icon glyphs.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/renderer.h"
#include "platform/sdl/software_fan_rows.h"
#include "platform/sdl/text_texture_cache.h"

namespace manifesto {

class SdlRenderer : public Renderer {
 public:
  // Enough for every label of a screen plus a scrolling ticker.
  static constexpr std::size_t kTextCacheCapacity = 512;

  // Creates the SDL renderer of the window (software when asked, or when no accelerated one exists).
  // Fonts are looked up in <contentDir>/fonts/ first, then in the system font folders.
  static std::unique_ptr<SdlRenderer> Create(SDL_Window* window, bool software, bool vsync,
                                             const std::string& contentDir, std::string& error);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  Vector2 OutputSize() const override;
  void BeginFrame(Color clear) override;
  void EndFrame() override;

  void FillRect(const Rect& rect, Color color) override;
  void FillRoundedRect(const Rect& rect, float radius, Color color) override;
  void OutlineRect(const Rect& rect, float thickness, Color color) override;
  void FillTriangles(std::span<const Vector2> vertices, Color color) override;
  void DrawLine(Vector2 from, Vector2 to, float thickness, Color color) override;
  void FillCircle(Vector2 center, float radius, Color color) override;

  // Cached by path, failures too, so a missing file is logged once.
  TextureId LoadTexture(const std::string& path) override;
  Vector2 TextureSize(TextureId texture) const override;
  void DrawTexture(TextureId texture, const Rect& destination, Color tint) override;

  TextureId CreateTargetTexture(Vector2 size, bool opaque = false) override;
  void DestroyTargetTexture(TextureId texture) override;
  bool SetTarget(TextureId texture, bool keep = false) override;
  void ResetTarget() override;
  void StraightenAlpha(TextureId texture) override;
  bool SetTargetOrigin(Vector2 origin) override;

  // Sizes are rounded to whole pixels. Without the font, text is measured by EstimateTextSize and
  // not drawn. The alignment places the line's left edge, centre or right edge at topLeft.x.
  Vector2 MeasureText(std::string_view text, const TextStyle& style) override;
  void DrawText(std::string_view text, Vector2 topLeft, const TextStyle& style) override;
  // The glyph's drawn part, scaled to fit the box and centred in it; nothing when the icon font lacks it.
  void DrawIcon(char32_t glyph, const Rect& box, Color color) override;

  void SetClip(const Rect& clip) override;
  void ClearClip() override;

  bool SaveScreenshot(const std::string& path) override;

  std::size_t CachedTextCount() const { return texts_.Size(); }

 private:
  static constexpr std::size_t kFontKindCount = 3;

  struct Texture {
    SDL_Texture* texture;  // null once a target texture is destroyed
    int width;
    int height;
    bool target = false;
  };

  SdlRenderer(SDL_Renderer* renderer, Uint32 windowFormat, const std::string& contentDir);

  TTF_Font* Font(FontKind kind, int pixelSize);
  const TextTextureCache::Entry* TextEntry(FontKind kind, int pixelSize, std::string_view text);
  const TextTextureCache::Entry* IconEntry(TTF_Font* font, int pixelSize, char32_t glyph);
  void CopyEntry(const TextTextureCache::Entry& entry, const SDL_FRect& destination, Color color);

  // Geometry is gathered in vertices_ and sent in one call.
  void AddVertex(Vector2 position, SDL_Color color);
  void AddTriangle(Vector2 first, Vector2 second, Vector2 third, SDL_Color color);
  // Fills the convex outline_ as a fan from a point inside it. Neighbouring triangles share exact
  // vertices: the software renderer truncates positions to whole pixels, and vertices that differ by
  // rounding error would leave one-pixel cracks. The software renderer gets the fan's pixels as
  // rectangles instead, which are the same pixels at a fraction of the cost.
  void FillOutline(Vector2 center, SDL_Color color);
  void SubmitGeometry();
  // The pixels drawing may reach: the output, cut to the clip.
  SDL_Rect DrawableArea() const;
  // Whether see-through rectangles can be blended exactly as the software renderer blends its
  // triangles: through a surface of their colour, which needs the target's format to allow it.
  bool CanBlendLikeTriangles() const;
  // False, with nothing drawn, when see-through rectangles have no colour patch.
  bool FillFanRectangles(const std::vector<SDL_Rect>& rectangles, SDL_Color color);
  // A streaming texture whose first `width` columns hold the colour; null when it cannot be made.
  SDL_Texture* ColourPatch(SDL_Color color, int width);

  SDL_Renderer* renderer_;
  bool software_;
  // The software renderer blends a see-through triangle through a surface in this format.
  Uint32 windowBlendFormat_;
  bool drawingIntoWindow_ = true;
  SoftwareFanRowsCache fanRows_;
  SDL_Texture* patch_ = nullptr;  // see ColourPatch
  int patchWidth_ = 0;
  Uint32 patchColour_ = 0;
  int patchFilledWidth_ = 0;  // columns holding patchColour_
  bool patchFailed_ = false;
  std::array<std::string, kFontKindCount> fontPaths_;  // empty when the font file was not found
  std::unordered_map<int, TTF_Font*> fonts_;           // by kind and pixel size; null when it failed to open
  TextTextureCache texts_{kTextCacheCapacity};
  std::vector<Texture> textures_;  // TextureId n is textures_[n - 1]
  std::unordered_map<std::string, TextureId> textureIds_;
  std::string contentDir_;
  std::vector<SDL_Vertex> vertices_;  // reused by every geometry call
  std::vector<Vector2> outline_;      // reused by round shapes
  std::string textBuffer_;            // NUL-terminated copy for SDL_ttf, reused
  std::vector<Uint32> pixels_;        // a target's pixels while they are straightened, reused
  // An empty clip is kept here rather than handed to SDL, so that no backend sees an empty scissor.
  bool clippedAway_ = false;
  std::optional<SDL_Rect> clip_;  // none: the whole output
};

}  // namespace manifesto
