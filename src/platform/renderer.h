// The small drawing interface the game and the interface toolkit draw through.
// Coordinates are in window pixels, origin top left, y down; the world camera maps map units onto them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/math_types.h"

namespace manifesto {

using TextureId = std::uint32_t;  // 0 means none
using FontId = std::uint32_t;     // 0 means the default text font

enum class FontKind { Text, Bold, Icons };

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  FontKind font = FontKind::Text;
  float size = 18;  // pixels
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Left;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual Vector2 OutputSize() const = 0;
  virtual void BeginFrame(Color clear) = 0;
  virtual void EndFrame() = 0;

  virtual void FillRect(const Rect& rect, Color color) = 0;
  virtual void FillRoundedRect(const Rect& rect, float radius, Color color) = 0;
  virtual void OutlineRect(const Rect& rect, float thickness, Color color) = 0;
  // Vertices in window pixels, three per triangle.
  virtual void FillTriangles(std::span<const Vector2> vertices, Color color) = 0;
  virtual void DrawLine(Vector2 from, Vector2 to, float thickness, Color color) = 0;
  virtual void FillCircle(Vector2 center, float radius, Color color) = 0;

  // Textures are loaded from files under the content folder; 0 when the file cannot be read.
  virtual TextureId LoadTexture(const std::string& path) = 0;
  virtual Vector2 TextureSize(TextureId texture) const = 0;
  virtual void DrawTexture(TextureId texture, const Rect& destination, Color tint) = 0;

  // A texture that can be drawn into, in whole pixels; 0 when the renderer cannot make one. It is
  // drawn blended, so see-through drawing belongs over opaque drawing in it, as on the window;
  // an opaque one is copied without blending, which costs half as much, and must be drawn whole.
  virtual TextureId CreateTargetTexture(Vector2 size, bool opaque = false) = 0;
  // Frees a texture made by CreateTargetTexture; its id is not given out again.
  virtual void DestroyTargetTexture(TextureId texture) = 0;
  // Further drawing goes into the target texture, unclipped and cleared to transparent unless
  // `keep` (then drawing goes over what it holds); false when it cannot, and drawing then stays
  // where it was. ResetTarget draws into the window again.
  virtual bool SetTarget(TextureId texture, bool keep = false) = 0;
  virtual void ResetTarget() = 0;
  // See-through drawing over the transparent pixels of a target texture leaves their colours
  // multiplied by their coverage, and drawn blended they would be multiplied again. Called while
  // the texture is the target, this divides the coverage out, so that the texture shows over the
  // window what its drawing would have shown drawn there (to a rounding; opaque pixels exactly).
  virtual void StraightenAlpha(TextureId /*texture*/) {}
  // Called after SetTarget: window pixel `origin` is the target's top left corner from then on,
  // for drawing and clips. Shapes are worked out where they stand on the window and moved after,
  // so they cover the same pixels there; false when the renderer cannot.
  virtual bool SetTargetOrigin(Vector2 /*origin*/) { return false; }

  // UTF-8 text on one line; MeasureText gives its width and height in pixels.
  virtual Vector2 MeasureText(std::string_view text, const TextStyle& style) = 0;
  virtual void DrawText(std::string_view text, Vector2 topLeft, const TextStyle& style) = 0;
  // One glyph of the icon font by its code point.
  virtual void DrawIcon(char32_t glyph, const Rect& box, Color color) = 0;

  // Clip further drawing to a rectangle, or to nothing when the rectangle is empty.
  virtual void SetClip(const Rect& clip) = 0;
  virtual void ClearClip() = 0;

  // Writes what has been drawn so far to a PNG file; false when it cannot.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace manifesto
