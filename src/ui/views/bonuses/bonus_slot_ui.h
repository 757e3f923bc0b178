// A card that shows a bonus with the player's count from the online store: its glow, icon, title,
// description and count. It is refreshed whenever the store says the counts may have changed.
#pragma once

#include <string>

#include "bonuses/bonus_item.h"
#include "platform/event.h"
#include "ui/views/menu/slot_ui.h"

namespace manifesto {

class GlowImage;
class OnlineDataManager;

namespace ui {
class Icon;
class Text;
}  // namespace ui

class BonusSlotUI : public SlotUI {
 public:
  // A card of `item`; without a store every count shows 0.
  BonusSlotUI(std::string id, const BonusItem* item, OnlineDataManager* store);

  const BonusItem* bonusItem = nullptr;

  // Shows the store's count; also each time the card is shown.
  void UpdateUI() override;
  // The count shown now.
  const std::string& CountText() const;

 protected:
  // For cards that lay themselves out: nothing is built and nothing subscribed.
  struct Bare {};
  BonusSlotUI(std::string id, const BonusItem* item, OnlineDataManager* store, Bare);

  // The glow and the icon of the item, in a square at the top of `parent`.
  void AddLook(ui::Widget& parent, float size);
  void FollowCounts();

  OnlineDataManager* store_ = nullptr;
  ui::Icon* iconImage = nullptr;
  GlowImage* glowImage = nullptr;
  ui::Text* countText = nullptr;
  ui::Text* descriptionText = nullptr;
  ui::Text* titleText = nullptr;

 private:
  Subscription bonusesChanged_;
};

}  // namespace manifesto
