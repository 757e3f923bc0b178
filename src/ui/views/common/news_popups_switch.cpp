/*
 * Builds a settings row whose button steps through the news popup choices. The preferences hold
 * the only copy of the choice: a click reads it, stores the next one and then refreshes the label
 * from what was stored. Build() must come first, since until then the other methods return without
 * doing anything.
 */
#include "ui/views/common/news_popups_switch.h"

#include "ui/button.h"
#include "ui/icon.h"
#include "ui/text.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/common/palette.h"

namespace manifesto {

namespace {

constexpr char32_t kNewsGlyph = 0xf1ea;
// Indexed by the numeric value of NewsPopupChoice, so the order here must follow that enum.
constexpr const char* kChoiceTerms[kNewsPopupChoiceCount] = {"Popup/NewsPopups/All", "Popup/NewsPopups/Important",
                                                             "Popup/NewsPopups/None"};

}  // namespace

void NewsPopupsSwitch::Build(ui::Widget& panel, const std::string& id, float top, Preferences& preferences) {
  preferences_ = &preferences;
  auto& icon = panel.Add<ui::Icon>(id + "/icon", kNewsGlyph, palette::kMuted);
  icon.Place({0, 0}, {30, 30}, {110, top + 7});
  auto& title = hud_style::AddText(panel, id + "/title", 22, FontKind::Text, palette::kText);
  title.SetTerm("Popup/NewsPopups");
  title.SetBestFit(true, 14);
  title.Place({0, 0}, {156, 44}, {160, top});
  button_ = &panel.Add<ui::Button>(id);
  hud_style::StyleButton(*button_);
  button_->cornerRadius = 10;
  button_->Place({0, 0}, {210, 44}, {322, top});
  button_->Label().SetFont(FontKind::Bold);
  button_->Label().SetFontSize(20);
  button_->Label().SetBestFit(true, 12);
  button_->Label().SetWordWrap(false);
  button_->Label().color = palette::kText;
  // The handler captures `this`, so the switch must stay at its address for as long as the button
  // can be clicked.
  button_->onClick.Add([this] { Step(); });
  ShowStored();
}

void NewsPopupsSwitch::ShowStored() {
  if (!preferences_ || !button_) return;
  button_->Label().SetTerm(kChoiceTerms[static_cast<int>(StoredNewsPopupChoice(*preferences_))]);
}

void NewsPopupsSwitch::Step() {
  if (!preferences_) return;
  // The remainder wraps the last choice back to the first: with three choices, 2 + 1 = 3 gives 0.
  const int next = (static_cast<int>(StoredNewsPopupChoice(*preferences_)) + 1) % kNewsPopupChoiceCount;
  StoreNewsPopupChoice(*preferences_, static_cast<NewsPopupChoice>(next));
  ShowStored();
}

}  // namespace manifesto
