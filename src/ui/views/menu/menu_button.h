// A text button of the menu whose label lights up while the pointer is over it, with a sound. The
// pointer counts as leaving a button that is hidden under it, so a highlight never outlives a hiding.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/math_types.h"
#include "ui/button.h"

namespace manifesto {

class MenuButton : public ui::Button {
 public:
  explicit MenuButton(std::string id) : ui::Button(std::move(id)) {}

  Color highlightColor{0.98f, 0.80f, 0.30f, 1};
  SoundId onClickSound = 0;

  void OnPointerEnter() override;
  void OnPointerExit() override;

 private:
  // The label's colour before the first highlight.
  Color defaultColor;
  bool hasDefault_ = false;
};

}  // namespace manifesto
