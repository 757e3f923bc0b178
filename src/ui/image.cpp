// Drawing of textures and colours, whole, aspect-fitted or partly filled.
#include "ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/log.h"
#include "ui/draw_context.h"
#include "ui/layout_context.h"

namespace manifesto::ui {

namespace {

// Draws a rectangle of colour or texture, optionally only a part of it. A texture given by path is
// loaded in the next layout pass, where the renderer is at hand, and its size is kept there for
// fitting the aspect ratio. Drawing then cuts the fitted rectangle by the fill amount, or builds a
// fan of triangles for a partial radial fill.
constexpr int kRadialSegments = 48;

}  // namespace

Image::Image(std::string id, Color tint) : Widget(std::move(id)), color(tint) { SetBlocksRaycasts(true); }

void Image::SetTexture(TextureId texture) {
  texture_ = texture;
  // Drops a path still waiting to load, which would otherwise replace this texture at the next
  // layout.
  pendingPath_.clear();
  MarkLayoutDirty();
}

void Image::SetTexturePath(std::string path) {
  pendingPath_ = std::move(path);
  MarkLayoutDirty();
}

// NaN is caught first because clamp would let it through.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f); }

void Image::OnLayout(const LayoutContext& context) {
  if (!pendingPath_.empty()) {
    texture_ = context.renderer.LoadTexture(pendingPath_);
    if (texture_ == 0) LogError("Image \"" + Id() + "\": cannot load \"" + pendingPath_ + "\"; drawn as a solid colour");
    // Cleared after a failure too, so a bad path is tried and logged once rather than at every
    // layout.
    pendingPath_.clear();
  }
  textureSize_ = texture_ != 0 ? context.renderer.TextureSize(texture_) : Vector2{};
}

Rect Image::ImageRect() const {
  const Rect& rect = LayoutRect();
  if (!preserveAspect || textureSize_.x <= 0 || textureSize_.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  // The smaller ratio fits the whole texture: 100×100 in a 200×100 rectangle gives min(2, 1) = 1,
  // leaving 50 pixels free on each side.
  const float fit = std::min(rect.width / textureSize_.x, rect.height / textureSize_.y);
  const Vector2 size = textureSize_ * fit;
  return {rect.x + (rect.width - size.x) / 2, rect.y + (rect.height - size.y) / 2, size.x, size.y};
}

void Image::DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const {
  if (fillAmount_ <= 0 && fillMethod != FillMethod::None) return;
  Renderer& renderer = context.renderer();
  const Rect rect = transform.Apply(ImageRect());
  const Color tint = Faded(color, alpha);
  // A full circle falls through and is drawn as the whole rectangle, corners included.
  if (fillMethod == FillMethod::Radial && fillAmount_ < 1) {
    DrawRadial(renderer, rect, tint);
    return;
  }
  Rect shown = rect;
  if (fillMethod == FillMethod::Horizontal) {
    shown.width = rect.width * fillAmount_;
    if (reverseFill) shown.x = rect.x + rect.width - shown.width;
  } else if (fillMethod == FillMethod::Vertical) {
    shown.height = rect.height * fillAmount_;
    // Y grows downwards, so a normal fill rises from the bottom: a quarter of a height of 100
    // starts 75 pixels down.
    if (!reverseFill) shown.y = rect.y + rect.height - shown.height;
  }
  if (texture_ == 0) {
    renderer.FillRect(shown, tint);
    return;
  }
  // The texture keeps its full size under the clip, so a partial fill uncovers it rather than squashing it.
  const bool partial = !(shown == rect);
  if (partial) context.PushClip(shown);
  renderer.DrawTexture(texture_, rect, tint);
  if (partial) context.PopClip();
}

void Image::DrawRadial(Renderer& renderer, const Rect& rect, Color tint) const {
  const Vector2 center = rect.Center();
  const Vector2 radius{rect.width / 2, rect.height / 2};
  // Segments follow the amount, keeping the arc equally smooth: 0.25 gives 12 of 48. The amount
  // never exceeds 1, so the vertex array cannot overflow.
  const int segments = std::max(1, static_cast<int>(std::ceil(fillAmount_ * kRadialSegments)));
  const float sweep = fillAmount_ * 2 * std::numbers::pi_v<float> * (reverseFill ? -1.0f : 1.0f);
  auto pointAt = [&](float angle) {
    // Angle 0 points straight up and positive angles run clockwise; a reversed fill has a negative
    // sweep.
    return Vector2{center.x + radius.x * std::sin(angle), center.y - radius.y * std::cos(angle)};
  };
  std::array<Vector2, 3 * kRadialSegments> vertices;
  for (int segment = 0; segment < segments; ++segment) {
    const auto base = static_cast<std::size_t>(segment) * 3;
    vertices[base] = center;
    vertices[base + 1] = pointAt(sweep * static_cast<float>(segment) / static_cast<float>(segments));
    vertices[base + 2] = pointAt(sweep * static_cast<float>(segment + 1) / static_cast<float>(segments));
  }
  renderer.FillTriangles(std::span<const Vector2>(vertices.data(), static_cast<std::size_t>(segments) * 3), tint);
}

}  // namespace manifesto::ui
