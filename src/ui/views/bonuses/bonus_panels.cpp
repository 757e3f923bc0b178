/*
 * Builds the card selection and the advertisement offer on the same frame: a centred, initially
 * hidden panel with a heading at the top and a close button at the bottom. Taps are only reported
 * through `picked` and `closed`; neither panel hides itself, so the holder must react. The offer
 * has to be opened and closed through its own `Show` and `Hide`, because these also start and stop
 * its card's timer updates.
 */
#include "ui/views/bonuses/bonus_panels.h"

#include <memory>

#include "ui/button.h"
#include "ui/list_layout.h"
#include "ui/text.h"
#include "ui/views/bonuses/bonus_rewarded_slot_ui.h"
#include "ui/views/bonuses/bonus_slot_ui.h"
#include "ui/views/common/palette.h"
#include "ui/views/hud/hud_style.h"

namespace manifesto {

namespace {

constexpr float kMargin = 28;
constexpr float kButtonHeight = 52;
constexpr Vector2 kCardSize{220, 214};
// The row is 954 wide inside the margins. Four cards with their gaps take 4 * 220 + 3 * 18 = 934,
// so a fifth would not fit.
constexpr Vector2 kSelectionSize{1010, 430};
constexpr Vector2 kOfferSize{620, 570};

void StylePanel(ui::Panel& panel, Vector2 size) {
  panel.cornerRadius = 16;
  panel.SetBlocksRaycasts(true);
  panel.Place({0.5f, 0.5f}, size);
  panel.SetVisible(false);
}

void AddHeading(ui::Panel& panel, const std::string& titleTerm, const std::string& textTerm, float width) {
  auto& title = hud_style::AddText(panel, panel.Id() + "/title", 30, FontKind::Bold, palette::kTitle, TextAlign::Center);
  title.SetBestFit(true, 16);
  title.SetTerm(titleTerm);
  title.Place({0.5f, 0}, {width - 2 * kMargin, 44}, {0, kMargin});
  auto& text = hud_style::AddText(panel, panel.Id() + "/text", 19, FontKind::Text, palette::kMuted, TextAlign::Center);
  text.SetBestFit(true, 13);
  text.SetTerm(textTerm);
  text.Place({0.5f, 0}, {width - 2 * kMargin, 30}, {0, kMargin + 48});
}

// Takes the panel's `closed` member by reference and reads it at the click, so the holder may set
// it after construction. Passing a temporary or a local here would leave the handler with a
// dangling reference.
ui::Button& AddClose(ui::Panel& panel, std::function<void()>& closed) {
  auto& close = panel.Add<ui::Button>(panel.Id() + "/close");
  hud_style::StyleButton(close, hud_style::kButton);
  close.cornerRadius = 10;
  close.Label().SetTerm("Hud/Close");
  close.Label().SetFont(FontKind::Bold);
  close.Label().SetFontSize(20);
  close.Place({0.5f, 1}, {220, kButtonHeight}, {0, -kMargin});
  close.SetShortcut(Key::Escape);
  close.onClick.Add([&closed] {
    if (closed) closed();
  });
  return close;
}

}  // namespace

BonusSelectionPanel::BonusSelectionPanel(std::string id, const std::vector<BonusItem>& items, OnlineDataManager* store)
    : ui::Panel(std::move(id), palette::kPopup) {
  StylePanel(*this, kSelectionSize);
  AddHeading(*this, "Popup/Bonuses", "Bonuses/SelectText", kSelectionSize.x);
  auto& row = Add<ui::Widget>(Id() + "/cards");
  row.Place({0.5f, 0}, {kSelectionSize.x - 2 * kMargin, kCardSize.y}, {0, kMargin + 96});
  auto layout = std::make_unique<ui::ListLayout>();
  layout->direction = ui::ListDirection::Horizontal;
  layout->spacing = 18;
  layout->stretchCross = false;
  layout->mainAlignment = ui::LayoutAlignment::Center;
  row.SetChildLayout(std::move(layout));
  for (const BonusItem& item : items) {
    auto& card = row.Add<BonusSlotUI>(Id() + "/" + std::string(BonusTypeName(item.type)), &item, store);
    card.SetSizeDelta(kCardSize);
    // `item` refers to the element in the caller's vector, as does the pointer given to the card,
    // so the vector must not reallocate while the panel lives.
    card.onClick.Add([this, &item] {
      if (picked) picked(item);
    });
    cards_.push_back(&card);
  }
  AddClose(*this, closed);
}

void BonusSelectionPanel::Show() {
  for (BonusSlotUI* card : cards_) card->UpdateUI();
  SetVisible(true);
}

BonusOfferPanel::BonusOfferPanel(std::string id, AdsManager* ads) : ui::Panel(std::move(id), palette::kPopup) {
  StylePanel(*this, kOfferSize);
  AddHeading(*this, "Popup/BonusOffer", "Bonuses/OfferText", kOfferSize.x);
  slot_ = &Add<BonusRewardedSlotUI>(Id() + "/slot", ads);
  slot_->SetAnchors({0.5f, 0}, {0.5f, 0});
  slot_->SetPivot({0.5f, 0});
  // The card runs from 120 to 450 with its height of 330, and the close button starts at 570 - 28
  // - 52 = 490.
  slot_->SetAnchoredPosition({0, kMargin + 92});
  AddClose(*this, closed);
}

// The item must be set before `OnShown`, which fills the card's texts and colours from it.
void BonusOfferPanel::Show(const BonusItem* item) {
  slot_->SetBonusItem(item);
  SetVisible(true);
  slot_->OnShown();
}

void BonusOfferPanel::Hide() {
  // Ends the card's timer subscription, which a bare `SetVisible(false)` on the panel would leave
  // running.
  slot_->OnHidden();
  SetVisible(false);
}

}  // namespace manifesto
