// The texture is as large as the widget's rectangle rounded out to whole pixels; the subtree is
// drawn into it moved by whole pixels, so it rasterises exactly as it would on the window.
#include "ui/draw_cache.h"

#include <cmath>

#include "ui/widget.h"

namespace manifesto::ui {

DrawCache::~DrawCache() { Release(); }

void DrawCache::Release() {
  if (renderer_ && texture_ != 0) renderer_->DestroyTargetTexture(texture_);
  texture_ = 0;
}

bool DrawCache::Draw(const Widget& widget, DrawContext& context, const VisualTransform& parent, float parentAlpha) {
  const Rect screen = widget.OwnTransform(parent).Apply(widget.LayoutRect());
  if (!context.IsVisible(screen)) return true;
  const float left = std::floor(screen.x), top = std::floor(screen.y);
  const Vector2 size{std::ceil(screen.x + screen.width) - left, std::ceil(screen.y + screen.height) - top};
  if (size.x < 1 || size.y < 1) return true;
  Renderer& renderer = context.renderer();
  const VisualTransform shifted = VisualTransform::Translate({-left, -top}).Then(parent);

  fingerprint_.Begin(renderer);
  pass_.Begin(fingerprint_, true);
  widget.DrawUncached(pass_, shifted, parentAlpha);
  const std::uint64_t fingerprint = fingerprint_.Value();

  if (&renderer != renderer_ || size != textureSize_) {
    Release();
    renderer_ = &renderer;
    textureSize_ = size;
    texture_ = renderer.CreateTargetTexture(size);
    stale_ = true;
  }
  if (texture_ == 0) return false;
  if (stale_ || fingerprint != drawn_) {
    if (!renderer.SetTarget(texture_)) return false;
    pass_.Begin(renderer, true);
    widget.DrawUncached(pass_, shifted, parentAlpha);
    renderer.StraightenAlpha(texture_);
    renderer.ResetTarget();
    context.RestoreClip();
    drawn_ = fingerprint;
    stale_ = false;
    ++redraws_;
  }
  renderer.DrawTexture(texture_, {left, top, size.x, size.y}, {1, 1, 1, 1});
  return true;
}

}  // namespace manifesto::ui
