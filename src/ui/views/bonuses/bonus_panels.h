// The two panels for getting more bonuses, shared by the main menu and the level: the selection
// (a card per kind with the player's count; a tap picks the kind) and the offer (the rewarded
// advertisement card for the picked kind). Whoever holds a panel opens and closes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bonuses/bonus_item.h"
#include "ui/panel.h"

namespace manifesto {

class AdsManager;
class BonusRewardedSlotUI;
class BonusSlotUI;
class OnlineDataManager;

namespace ui {
class Button;
}  // namespace ui

class BonusSelectionPanel : public ui::Panel {
 public:
  // A card for each record of `items`, which must outlive the panel.
  BonusSelectionPanel(std::string id, const std::vector<BonusItem>& items, OnlineDataManager* store);

  // A card was tapped, with its record.
  std::function<void(const BonusItem&)> picked;
  std::function<void()> closed;

  // Refreshes the counts and shows the panel.
  void Show();
  const std::vector<BonusSlotUI*>& Cards() const { return cards_; }

 private:
  std::vector<BonusSlotUI*> cards_;
};

class BonusOfferPanel : public ui::Panel {
 public:
  BonusOfferPanel(std::string id, AdsManager* ads);

  std::function<void()> closed;

  // Shows the card for `item`'s kind.
  void Show(const BonusItem* item);
  void Hide();
  BonusRewardedSlotUI& Slot() { return *slot_; }

 private:
  BonusRewardedSlotUI* slot_ = nullptr;
};

}  // namespace manifesto
