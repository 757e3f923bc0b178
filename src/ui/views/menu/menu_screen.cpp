/*
 * Builds the frame shared by the menu pages under one panel, and shows or hides a page through
 * that panel's visibility. A derived screen must call BuildPage first: it creates the panel that
 * Open, Close, Panel and the footer helpers use without a null check, and it loads the sound that
 * PlayClick plays.
 */
#include "ui/views/menu/menu_screen.h"

#include "platform/engine.h"
#include "ui/button.h"
#include "ui/panel.h"
#include "ui/text.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/common/palette.h"

namespace manifesto {

MenuScreen::MenuScreen(std::string name, std::string prefix)
    : ui::Canvas(std::move(name), DrawLayer::Interface, kSortOrder), prefix_(std::move(prefix)) {}

ui::Widget& MenuScreen::Panel() { return *panel_; }

void MenuScreen::Open() { panel_->SetVisible(true); }

void MenuScreen::Close() { panel_->SetVisible(false); }

void MenuScreen::PlayClick() { clickSound_.PlaySound(engine().audio()); }

// The page panel is returned so that the derived screen can add its own content to it.
ui::Panel& MenuScreen::BuildPage(const char* headerTerm) {
  clickSound_.Load(engine().audio());
  panel_ = &Root().Add<ui::Panel>(prefix_ + "/panel", palette::kMenuBackground);
  panel_->MakeModalBlocker();
  auto& header = hud_style::AddText(*panel_, prefix_ + "/header", 40, FontKind::Bold, palette::kTitle, TextAlign::Center);
  header.SetTerm(headerTerm);
  header.Place({0.5f, 0}, {900, 56}, {0, 28});
  panel_->SetVisible(false);
  return *panel_;
}

// Sets only the look, place and label. The caller adds an icon or a click handler through the
// returned reference.
ui::Button& MenuScreen::AddFooterButton(std::string id, const char* term, Vector2 anchor, Vector2 size,
                                        Vector2 position) {
  auto& button = panel_->Add<ui::Button>(prefix_ + "/" + id);
  hud_style::StyleButton(button, palette::kQuiet);
  button.cornerRadius = 12;
  button.Place(anchor, size, position);
  button.Label().SetTerm(term);
  // In the weight of the menu's own buttons.
  button.Label().SetFont(FontKind::Bold);
  button.Label().SetFontSize(22);
  button.Label().SetBestFit(true, 12);
  button.Label().SetWordWrap(false);
  return button;
}

void MenuScreen::AddBackButton(Vector2 anchor, Vector2 size, Vector2 position) {
  ui::Button& back = AddFooterButton("back", "Menu/Back", anchor, size, position);
  back.SetShortcut(Key::Escape);
  // The menu's panel switching plays the click of leaving, as it does for opening.
  back.onClick.Add([this] {
    Close();
    closed.Raise();
  });
}

}  // namespace manifesto
