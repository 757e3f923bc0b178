// The HUD's text and button defaults.
#include "ui/views/hud/hud_style.h"

#include "ui/button.h"
#include "ui/text.h"

namespace manifesto::hud_style {

ui::Text& AddText(ui::Widget& parent, std::string id, float size, FontKind font, Color color, TextAlign align) {
  auto& text = parent.Add<ui::Text>(std::move(id));
  text.SetFontSize(size);
  text.SetFont(font);
  text.SetBestFit(true, 8);
  text.SetAlignment(align);
  text.SetVerticalAlignment(ui::VerticalAlign::Middle);
  text.SetBlocksRaycasts(false);
  text.color = color;
  return text;
}

void StyleButton(ui::Button& button, Color normal) {
  button.colors.normal = normal;
  button.colors.hover = Color::Lerp(normal, {1, 1, 1, 1}, 0.15f);
  button.colors.pressed = Color::Lerp(normal, {0, 0, 0, 1}, 0.25f);
  button.cornerRadius = 8;
}

}  // namespace manifesto::hud_style
