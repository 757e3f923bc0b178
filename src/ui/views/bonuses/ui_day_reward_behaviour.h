// The gift panel of the main menu: the lines of a daily or additional gift and a button that
// credits exactly those lines to the online store, then runs what comes after (the additional gift).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bonuses/bonus_item.h"
#include "ui/panel.h"

namespace manifesto {

class OnlineDataManager;
class UIRewardBonusSlot;

namespace ui {
class Button;
class Text;
}  // namespace ui

class UIDayRewardBehaviour : public ui::Panel {
 public:
  // Without a store the gift is shown but credits nothing.
  UIDayRewardBehaviour(std::string id, OnlineDataManager* store);

  // Replaces what an earlier showing offered, so one click takes only the gift on show. The cards
  // shown before are reused in their order.
  void Show(std::vector<BonusReward> rewards, std::string titleTerm, std::string descriptionTerm,
            std::function<void()> afterCollecting = {});
  // The collect button.
  void Collect();
  // Raised before the panel hides, so the menu can close its popup background.
  std::function<void()> onCollected;

  const std::vector<BonusReward>& Rewards() const { return rewards_; }
  // The cards on show, in the order of the gift's lines.
  std::vector<UIRewardBonusSlot*> ShownCards() const;

 private:
  OnlineDataManager* store_;
  ui::Text* titleLocalize = nullptr;
  ui::Text* descriptionLocalize = nullptr;
  ui::Widget* bonusSlotsParent = nullptr;
  ui::Button* getRewardButton = nullptr;
  std::vector<UIRewardBonusSlot*> cards_;
  std::vector<BonusReward> rewards_;
  std::function<void()> afterCollecting_;
};

}  // namespace manifesto
