/*
 * Lays out a bonus card and keeps its count equal to the store's. The full constructor builds the
 * widgets, subscribes to the store and then fills in the count, while the bare one only keeps the
 * pointers for derived cards with their own layout. Later refreshes change the count alone; the
 * title, description and look stay as they were built.
 */
#include "ui/views/bonuses/bonus_slot_ui.h"

#include "online/online_data_manager.h"
#include "ui/icon.h"
#include "ui/text.h"
#include "ui/views/bonuses/bonus_fx.h"
#include "ui/views/common/palette.h"
#include "ui/views/hud/hud_style.h"

namespace manifesto {

BonusSlotUI::BonusSlotUI(std::string id, const BonusItem* item, OnlineDataManager* store, Bare)
    : SlotUI(std::move(id)), bonusItem(item), store_(store) {}

BonusSlotUI::BonusSlotUI(std::string id, const BonusItem* item, OnlineDataManager* store)
    : BonusSlotUI(std::move(id), item, store, Bare{}) {
  colors = {palette::kCard, palette::kQuiet, palette::kQuiet, palette::kCard};
  cornerRadius = 14;
  AddLook(*this, 96);
  titleText = &hud_style::AddText(*this, Id() + "/title", 18, FontKind::Bold, palette::kTitle, TextAlign::Center);
  titleText->Place({0.5f, 0}, {206, 28}, {0, 112});
  descriptionText = &hud_style::AddText(*this, Id() + "/description", 15, FontKind::Text, palette::kMuted,
                                        TextAlign::Center);
  descriptionText->Place({0.5f, 0}, {196, 58}, {0, 142});
  countText = &hud_style::AddText(*this, Id() + "/count", 24, FontKind::Bold, hud_style::kMoney, TextAlign::Right);
  countText->SetWordWrap(false);
  countText->Place({1, 0}, {70, 30}, {-12, 10});
  if (bonusItem) {
    titleText->SetTerm(bonusItem->name);
    descriptionText->SetTerm(bonusItem->description);
  }
  FollowCounts();
  // During construction this runs this class's own version, even for a derived card.
  UpdateUI();
}

// Glow and icon share one centre. For a size of 96 the glow starts at 9.6 and the icon at 33.6,
// and both centres lie at 57.6.
void BonusSlotUI::AddLook(ui::Widget& parent, float size) {
  const Color glow = bonusItem ? bonusItem->glowColor : palette::kMuted;
  glowImage = &parent.Add<GlowImage>(Id() + "/glow", glow);
  glowImage->Place({0.5f, 0}, {size, size}, {0, size * 0.1f});
  iconImage = &parent.Add<ui::Icon>(Id() + "/icon", bonusItem ? bonusItem->icon : 0, glow);
  // Lets a tap on the icon reach the card or button under it.
  iconImage->SetBlocksRaycasts(false);
  iconImage->Place({0.5f, 0}, {size * 0.5f, size * 0.5f}, {0, size * 0.35f});
}

void BonusSlotUI::FollowCounts() {
  if (store_) bonusesChanged_ = store_->bonusesChanged.AddScoped([this] { UpdateUI(); });
}

void BonusSlotUI::UpdateUI() {
  // Cards built with the bare constructor may have no count text.
  if (!countText) return;
  const int count = store_ && bonusItem ? store_->GetBonusCount(bonusItem->type) : 0;
  countText->SetLiteral(std::to_string(count));
}

const std::string& BonusSlotUI::CountText() const {
  // The function returns a reference, so the empty result needs a string that outlives the call.
  static const std::string none;
  return countText ? countText->DisplayedText() : none;
}

}  // namespace manifesto
