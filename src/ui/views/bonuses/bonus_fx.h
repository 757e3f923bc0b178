// What the bonus cards draw besides icons and texts: the glow behind a bonus's icon, the burst of a
// used bonus and the lightning strands from its card to what it changes. The burst and the
// lightning stay hidden at rest; the card that plays them shows, drives and hides them.
#pragma once

#include <cstdint>

#include "platform/math_types.h"
#include "ui/widget.h"

namespace manifesto {

// Soft rings of one colour, strongest in the middle.
class GlowImage : public ui::Widget {
 public:
  explicit GlowImage(std::string id, Color tint = {1, 1, 1, 1});
  Color color;

 protected:
  void DrawSelf(ui::DrawContext& context, const ui::VisualTransform& transform, float alpha) const override;
};

// Sparks flying out of the card and a flash fading with them, as `progress` goes from 0 to 1.
class BonusBurst : public ui::Widget {
 public:
  explicit BonusBurst(std::string id);
  Color color{1, 1, 1, 1};
  float progress = 0;

 protected:
  void DrawSelf(ui::DrawContext& context, const ui::VisualTransform& transform, float alpha) const override;
};

// A jagged strand from the widget's centre to the centre of its target, taking a new shape every
// frame while it is shown (FxLightingLookAt's `_target`, FxBonusLighting's `_color`).
class BonusLightning : public ui::Widget {
 public:
  BonusLightning(std::string id, const ui::Widget* target, std::uint32_t seed);
  const ui::Widget* _target;
  Color _color{1, 1, 1, 1};
  // Starts a new run of shapes.
  void Restart() { frame_ = 0; }

 protected:
  void Advance(float realSeconds) override;
  void DrawSelf(ui::DrawContext& context, const ui::VisualTransform& transform, float alpha) const override;

 private:
  std::uint32_t seed_;
  std::uint32_t frame_ = 0;
};

}  // namespace manifesto
