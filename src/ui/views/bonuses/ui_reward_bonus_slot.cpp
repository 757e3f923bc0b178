/*
 * Displays one line of a gift: a glow, an icon, a count and a name. The constructor only lays out
 * the widgets, and `Show` fills them. It may be called again for another gift, since it overwrites
 * each value that depends on the item or count.
 */
#include "ui/views/bonuses/ui_reward_bonus_slot.h"

#include "ui/icon.h"
#include "ui/text.h"
#include "ui/views/bonuses/bonus_fx.h"
#include "ui/views/common/palette.h"
#include "ui/views/hud/hud_style.h"

namespace manifesto {

UIRewardBonusSlot::UIRewardBonusSlot(std::string id) : ui::Panel(std::move(id), palette::kCard) {
  cornerRadius = 12;
  SetSizeDelta(kSize);
  glowImage = &Add<GlowImage>(Id() + "/glow");
  glowImage->Place({0.5f, 0}, {84, 84}, {0, 6});
  iconImage = &Add<ui::Icon>(Id() + "/icon");
  iconImage->SetBlocksRaycasts(false);
  // The icon covers 26 to 70 and the glow 6 to 90, so both are centred at 48.
  iconImage->Place({0.5f, 0}, {44, 44}, {0, 26});
  countText = &hud_style::AddText(*this, Id() + "/count", 24, FontKind::Bold, hud_style::kMoney, TextAlign::Center);
  countText->SetWordWrap(false);
  countText->Place({0.5f, 0}, {kSize.x - 16, 30}, {0, 92});
  nameText = &hud_style::AddText(*this, Id() + "/name", 16, FontKind::Text, palette::kText, TextAlign::Center);
  nameText->SetBestFit(true, 11);
  nameText->Place({0.5f, 1}, {kSize.x - 16, 40}, {0, -6});
}

void UIRewardBonusSlot::Show(const BonusItem* item, int count) {
  countText->SetLiteral(std::to_string(count));
  iconImage->glyph = item ? item->icon : 0;
  // Without an item the card turns muted and loses its icon and name, but the count still appears.
  const Color glow = item ? item->glowColor : palette::kMuted;
  iconImage->color = glow;
  glowImage->color = glow;
  if (item) {
    nameText->SetTerm(item->name);
  } else {
    // Replaces the name left from an earlier gift, which a reused card would otherwise keep.
    nameText->SetLiteral({});
  }
}

const std::string& UIRewardBonusSlot::CountText() const { return countText->DisplayedText(); }

}  // namespace manifesto
