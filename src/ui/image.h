// A texture or a solid colour, with a tint and a fill amount for progress displays.
#pragma once

#include <string>

#include "platform/math_types.h"
#include "platform/renderer.h"
#include "ui/widget.h"

namespace manifesto::ui {

// Horizontal fills from the left, Vertical from the bottom, Radial clockwise from the top;
// `reverseFill` starts from the other side. A radial fill is drawn in the solid colour.
enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Widget {
 public:
  explicit Image(std::string id = {}, Color color = {1, 1, 1, 1});

  // The tint of the texture, or the colour of a solid image.
  Color color;
  FillMethod fillMethod = FillMethod::None;
  bool reverseFill = false;
  // Fits the texture inside the rectangle with its own proportions, centred.
  bool preserveAspect = false;

  // 0 draws a solid image.
  void SetTexture(TextureId texture);
  // Loaded through the renderer at the next layout; a file that cannot be read gives a solid image.
  void SetTexturePath(std::string path);
  TextureId Texture() const { return texture_; }
  // Clamped to [0, 1].
  void SetFillAmount(float amount);
  float FillAmount() const { return fillAmount_; }

 protected:
  void OnLayout(const LayoutContext& context) override;
  void DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const override;

 private:
  Rect ImageRect() const;
  void DrawRadial(Renderer& renderer, const Rect& rect, Color tint) const;

  TextureId texture_ = 0;
  std::string pendingPath_;
  Vector2 textureSize_;
  float fillAmount_ = 1;
};

}  // namespace manifesto::ui
