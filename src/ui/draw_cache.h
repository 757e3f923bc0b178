// A widget's subtree kept drawn in a texture of its rectangle, drawn again only when the calls
// that would draw it change, so that a steady panel costs one copy a frame. Its drawing must stay
// inside the widget's rectangle.
#pragma once

#include <cstdint>

#include "platform/renderer.h"
#include "ui/draw_context.h"
#include "ui/draw_fingerprint.h"
#include "ui/visual_transform.h"

namespace manifesto::ui {

class Widget;

class DrawCache {
 public:
  DrawCache() = default;
  ~DrawCache();
  DrawCache(const DrawCache&) = delete;
  DrawCache& operator=(const DrawCache&) = delete;

  // Draws the widget's subtree from the texture, after drawing it there again if it changed; false
  // when the renderer has no texture for it, and the caller draws it directly.
  bool Draw(const Widget& widget, DrawContext& context, const VisualTransform& parent, float parentAlpha);
  // Times the texture was drawn again, for tests and benchmarks.
  std::uint64_t Redraws() const { return redraws_; }

 private:
  void Release();

  DrawFingerprint fingerprint_;
  DrawContext pass_;
  Renderer* renderer_ = nullptr;
  TextureId texture_ = 0;
  Vector2 textureSize_;
  std::uint64_t drawn_ = 0;
  // A new texture holds nothing yet.
  bool stale_ = true;
  std::uint64_t redraws_ = 0;
};

}  // namespace manifesto::ui
