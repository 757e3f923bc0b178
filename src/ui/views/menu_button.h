// A text button of the menu whose label lights up while the pointer is over it, with a sound.
#pragma once

#include <cstdint>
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

 protected:
  void Advance(float realSeconds) override;

 private:
  void RestoreDefault();

  // The label's colour before any highlight, taken the first time the button shows.
  Color defaultColor;
  bool hasDefault_ = false;
  std::uint64_t lastShownFrame_ = 0;
};

}  // namespace manifesto
