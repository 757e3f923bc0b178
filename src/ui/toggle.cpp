// Toggle clicks, the group rule and drawing of the box.
#include "ui/toggle.h"

#include <algorithm>

#include "platform/renderer.h"
#include "ui/draw_context.h"
#include "ui/text.h"
#include "ui/toggle_group.h"

namespace manifesto::ui {

namespace {

// Fraction of the box's side left around the check.
constexpr float kCheckInset = 0.22f;
// Reference pixels between the box and the label.
constexpr float kLabelGap = 10;

}  // namespace

Toggle::Toggle(std::string id, bool isOn) : Widget(std::move(id)), isOn_(isOn) { SetBlocksRaycasts(true); }

Toggle::~Toggle() {
  if (group_) group_->Leave(*this);
}

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  if (on && group_) group_->TurnOthersOff(*this);
  onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) { isOn_ = on; }

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) group_->Leave(*this);
  group_ = group;
  if (!group_) return;
  group_->Join(*this);
  if (isOn_) group_->TurnOthersOff(*this);
}

Text& Toggle::Label() {
  if (!label_) {
    label_ = &Add<Text>(Id() + "/label");
    label_->SetBlocksRaycasts(false);
    label_->SetVerticalAlignment(VerticalAlign::Middle);
    // The box is as wide as the toggle is high; the label starts past it.
    label_->Stretch({SizeDelta().y + kLabelGap, 0, 0, 0});
  }
  return *label_;
}

void Toggle::OnClick() {
  if (isOn_ && group_ && !group_->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const {
  const Rect rect = transform.Apply(LayoutRect());
  const float side = std::min(rect.width, rect.height);
  const Rect box{rect.x, rect.y + (rect.height - side) / 2, side, side};
  const float radius = cornerRadius * LayoutScale() * transform.scale;
  Renderer& renderer = context.renderer();
  const bool interactable = IsInteractableInHierarchy();
  renderer.FillRoundedRect(box, radius, Faded(interactable ? boxColor : disabledColor, alpha));
  if (!isOn_) return;
  const float inset = side * kCheckInset;
  renderer.FillRoundedRect({box.x + inset, box.y + inset, side - 2 * inset, side - 2 * inset}, radius / 2,
                           Faded(checkColor, alpha));
}

}  // namespace manifesto::ui
