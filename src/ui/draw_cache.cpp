// The texture is as large as the widget's rectangle rounded out to whole pixels; the subtree is
// drawn into it at its window coordinates, moved by whole pixels, so it covers the same pixels.
#include "ui/draw_cache.h"

#include <algorithm>
#include <cmath>

#include "ui/widget.h"

namespace manifesto::ui {

namespace {

constexpr float kMargin = 1;

}  // namespace

DrawCache::~DrawCache() { Release(); }

void DrawCache::Release() {
  if (renderer_ && texture_ != 0) renderer_->DestroyTargetTexture(texture_);
  texture_ = 0;
}

bool DrawCache::Draw(const Widget& widget, DrawContext& context, const VisualTransform& parent, float parentAlpha) {
  const Rect screen = widget.OwnTransform(parent).Apply(widget.LayoutRect());
  if (!context.IsVisible(screen)) return true;
  // Shapes that reach the rectangle's edge fill the pixels on it too.
  // Nothing shows left of or above the window, where a target's origin cannot lie.
  const float left = std::max(0.0f, std::floor(screen.x) - kMargin),
              top = std::max(0.0f, std::floor(screen.y) - kMargin);
  const Vector2 size{std::ceil(screen.x + screen.width) + kMargin - left,
                     std::ceil(screen.y + screen.height) + kMargin - top};
  if (size.x < 1 || size.y < 1) return true;
  Renderer& renderer = context.renderer();

  fingerprint_.Begin(renderer);
  pass_.Begin(fingerprint_, true);
  widget.DrawUncached(pass_, parent, parentAlpha);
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
    // Without an origin the subtree is moved before its shapes are worked out, which can round
    // their edges to other pixels.
    const bool placed = renderer.SetTargetOrigin({left, top});
    pass_.Begin(renderer, true);
    widget.DrawUncached(pass_, placed ? parent : VisualTransform::Translate({-left, -top}).Then(parent), parentAlpha);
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
