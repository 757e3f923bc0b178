#include "ui/views/menu_button.h"

#include "platform/engine.h"
#include "ui/text.h"

namespace manifesto {

void MenuButton::OnPointerEnter() {
  ui::Button::OnPointerEnter();
  Engine::Current().audio().PlayOneShot(onClickSound);
  Label().color = highlightColor;
}

void MenuButton::OnPointerExit() {
  ui::Button::OnPointerExit();
  RestoreDefault();
}

void MenuButton::Advance(float realSeconds) {
  ui::Button::Advance(realSeconds);
  if (!hasDefault_) {
    defaultColor = Label().color;
    hasDefault_ = true;
  }
  // Hidden widgets are not advanced: a gap in the frames means the button was shown again, and a
  // highlight left from before it was hidden must not stay.
  const std::uint64_t frame = Engine::Current().clock().FrameCount();
  if (frame != lastShownFrame_ + 1) RestoreDefault();
  lastShownFrame_ = frame;
}

void MenuButton::RestoreDefault() {
  if (hasDefault_) Label().color = defaultColor;
}

}  // namespace manifesto
