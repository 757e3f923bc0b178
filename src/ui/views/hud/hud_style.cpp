// The HUD's text and button defaults.
#include "ui/views/hud/hud_style.h"

#include "ui/button.h"
#include "ui/views/common/palette.h"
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

// Derives the other states from `normal`: a channel of 0.20 becomes 0.32 under the pointer and
// 0.15 when pressed. The disabled colour is left alone, so a caller that needs one sets it itself.
void StyleButton(ui::Button& button, Color normal) {
  button.colors.normal = normal;
  button.colors.hover = Color::Lerp(normal, {1, 1, 1, 1}, 0.15f);
  button.colors.pressed = Color::Lerp(normal, {0, 0, 0, 1}, 0.25f);
  button.cornerRadius = 8;
}

ui::Button& AddLabelledButton(ui::Widget& parent, std::string id, std::string term, Color color, float fontSize) {
  auto& button = parent.Add<ui::Button>(std::move(id));
  StyleButton(button, color);
  // Replaces the radius of 8 that StyleButton has just set, so it has to follow that call.
  button.cornerRadius = 10;
  // With an empty term the label's font, size and colour stay untouched too, not just its text.
  if (term.empty()) return button;
  button.Label().SetTerm(std::move(term));
  button.Label().SetFont(FontKind::Bold);
  button.Label().SetFontSize(fontSize);
  button.Label().SetBestFit(true, 12);
  // A label shrinks to one line rather than wrapping against the button's edges.
  button.Label().SetWordWrap(false);
  button.Label().color = palette::kText;
  return button;
}

}  // namespace manifesto::hud_style
