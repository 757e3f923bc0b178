// The gift panel of the main menu: the bonuses of a daily or additional gift and a button that
// takes them. Crediting the bonuses belongs to the online store; taking only closes the panel and
// runs what comes after (the additional gift).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bonuses/bonus_item.h"
#include "ui/panel.h"

namespace manifesto {

namespace ui {
class Button;
class Text;
}  // namespace ui

class DayRewardPanel : public ui::Panel {
 public:
  explicit DayRewardPanel(std::string id);

  // Replaces what an earlier showing offered, so one click takes only the gift on show.
  void Show(std::vector<BonusReward> rewards, std::string titleTerm, std::string descriptionTerm,
            std::function<void()> afterCollecting = {});
  void Collect();
  // Raised before the panel hides, so the menu can close its popup background.
  std::function<void()> onCollected;

  const std::vector<BonusReward>& Rewards() const { return rewards_; }

 private:
  ui::Text* title_ = nullptr;
  ui::Text* description_ = nullptr;
  ui::Widget* lines_ = nullptr;
  std::vector<BonusReward> rewards_;
  std::function<void()> afterCollecting_;
};

}  // namespace manifesto
