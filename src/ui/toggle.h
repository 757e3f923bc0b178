// An on/off switch drawn as a box with a check, optionally in a group of exclusive toggles.
#pragma once

#include "platform/event.h"
#include "platform/math_types.h"
#include "ui/widget.h"

namespace manifesto::ui {

class Text;
class ToggleGroup;

class Toggle : public Widget {
 public:
  explicit Toggle(std::string id = {}, bool isOn = false);
  ~Toggle() override;

  Color boxColor{0.20f, 0.24f, 0.32f, 1};
  Color checkColor{0.95f, 0.80f, 0.25f, 1};
  Color disabledColor{0.20f, 0.20f, 0.20f, 0.5f};
  // Reference pixels.
  float cornerRadius = 4;

  // Raised with the new value whenever it changes, whether by a click or by SetIsOn.
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Turning a grouped toggle on turns the others off first.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // Null leaves the group. Joining while on turns the group's other toggles off.
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return group_; }
  // Created on first use, to the right of the box (as wide as the toggle is high, so size the
  // toggle first); its id is the toggle's id + "/label".
  Text& Label();

  bool HandlesPointer() const override { return true; }
  void OnClick() override;

 protected:
  void DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const override;

 private:
  friend class ToggleGroup;

  bool isOn_;
  ToggleGroup* group_ = nullptr;
  Text* label_ = nullptr;
};

}  // namespace manifesto::ui
