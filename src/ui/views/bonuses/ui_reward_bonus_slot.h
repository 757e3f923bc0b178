// One line of a gift on the gift panel: the bonus's glow and icon, its name and how many.
#pragma once

#include <string>

#include "bonuses/bonus_item.h"
#include "ui/panel.h"

namespace manifesto {

class GlowImage;

namespace ui {
class Icon;
class Text;
}  // namespace ui

class UIRewardBonusSlot : public ui::Panel {
 public:
  static constexpr Vector2 kSize{160, 170};

  explicit UIRewardBonusSlot(std::string id);

  // Null shows an empty card.
  void Show(const BonusItem* item, int count);
  const std::string& CountText() const;

 private:
  ui::Text* countText = nullptr;
  ui::Icon* iconImage = nullptr;
  GlowImage* glowImage = nullptr;
  ui::Text* nameText = nullptr;
};

}  // namespace manifesto
