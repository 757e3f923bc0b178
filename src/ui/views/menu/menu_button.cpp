/*
 * Recolours the label on pointer enter and puts it back on exit. The normal colour is captured
 * once, so a repeated enter cannot record the highlight.
 */
#include "ui/views/menu/menu_button.h"

#include "platform/engine.h"
#include "ui/text.h"

namespace manifesto {

void MenuButton::OnPointerEnter() {
  ui::Button::OnPointerEnter();
  if (Engine* engine = SceneEngine()) engine->audio().PlayOneShot(onClickSound);
  if (!hasDefault_) {
    defaultColor = Label().color;
    hasDefault_ = true;
  }
  Label().color = highlightColor;
}

void MenuButton::OnPointerExit() {
  ui::Button::OnPointerExit();
  if (hasDefault_) Label().color = defaultColor;
}

}  // namespace manifesto
