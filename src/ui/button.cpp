// Button states, label and icon placement, and click delivery.
#include "ui/button.h"

#include "platform/renderer.h"
#include "ui/draw_context.h"
#include "ui/icon.h"
#include "ui/text.h"

namespace manifesto::ui {

namespace {

// Reference pixels between an edge icon and the label.
constexpr float kIconGap = 8;
// Reference pixels the label keeps from the button's sides, so a label shrunk to fit never
// touches the edges.
constexpr float kLabelInset = 8;

}  // namespace

Button::Button(std::string id) : Widget(std::move(id)) { SetBlocksRaycasts(true); }

Text& Button::Label() {
  if (!label_) {
    label_ = &Add<Text>(Id() + "/label");
    label_->SetBlocksRaycasts(false);
    label_->SetAlignment(TextAlign::Center);
    label_->SetVerticalAlignment(VerticalAlign::Middle);
    PlaceLabel();
  }
  return *label_;
}

Icon& Button::SetIcon(char32_t glyph, float size) {
  if (!icon_) {
    icon_ = &Add<Icon>(Id() + "/icon");
    icon_->SetBlocksRaycasts(false);
  }
  icon_->glyph = glyph;
  iconSize_ = size;
  if (size > 0) {
    icon_->Place({0, 0.5f}, {size, size}, {kIconGap, 0});
  } else {
    icon_->Stretch();
  }
  PlaceLabel();
  return *icon_;
}

void Button::PlaceLabel() {
  if (label_) label_->Stretch({iconSize_ > 0 ? iconSize_ + 2 * kIconGap : kLabelInset, 0, kLabelInset, 0});
}

Color Button::CurrentColor() const {
  if (!IsInteractableInHierarchy()) return colors.disabled;
  if (pressed_ && hovered_) return colors.pressed;
  if (hovered_) return colors.hover;
  return colors.normal;
}

void Button::OnPointerEnter() {
  hovered_ = true;
  onHoverEnter.Raise();
}

void Button::OnPointerExit() {
  hovered_ = false;
  onHoverExit.Raise();
}

void Button::OnPointerDown(Vector2) { pressed_ = true; }

void Button::OnPointerUp() { pressed_ = false; }

// Nothing may follow the raise: a handler may destroy the button.
void Button::OnClick() { onClick.Raise(); }

void Button::DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const {
  const Color color = Faded(CurrentColor(), alpha);
  if (color.a <= 0) return;
  const Rect rect = transform.Apply(LayoutRect());
  if (cornerRadius > 0) {
    context.renderer().FillRoundedRect(rect, cornerRadius * LayoutScale() * transform.scale, color);
  } else {
    context.renderer().FillRect(rect, color);
  }
}

}  // namespace manifesto::ui

