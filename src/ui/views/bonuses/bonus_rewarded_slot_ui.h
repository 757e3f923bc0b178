// The card that lets the player watch a rewarded advertisement for one bonus of the kind picked
// before: the bonus's look and description, two buttons that start the advertisement, and, once
// the advertisements of the period are used up, the countdown until more may be watched.
#pragma once

#include <string>

#include "ui/views/bonuses/bonus_slot_ui.h"

namespace manifesto {

class AdsManager;

namespace ui {
class Button;
class Panel;
}  // namespace ui

class BonusRewardedSlotUI : public BonusSlotUI {
 public:
  // Without an ad manager nothing can be watched.
  BonusRewardedSlotUI(std::string id, AdsManager* ads);

  // The captions of the watch button while an advertisement may and may not be watched (terms).
  std::string activeText = "Bonuses/WatchAd";
  std::string inactiveText = "Bonuses/NoAds";

  // The panel that opens the card sets the kind first.
  void SetBonusItem(const BonusItem* item) { bonusItem = item; }
  void OnShown();
  void OnHidden();
  void UpdateUI() override;
  void UpdateTimerText();
  void Use() override;

  ui::Button& FirstButton() { return *firstButton; }
  ui::Button& SecondButton() { return *secondButton; }
  ui::Widget& TimerPanel();

 protected:
  void Advance(float realSeconds) override;

 private:
  void SetButtons(bool interactive);

  AdsManager* ads_;
  ui::Text* buttonText = nullptr;
  ui::Button* firstButton = nullptr;
  ui::Button* secondButton = nullptr;
  ui::Panel* timerPanel = nullptr;
  ui::Text* hoursText = nullptr;
  ui::Text* minText = nullptr;
  ui::Text* secText = nullptr;
  Subscription timerUpdated_;
  bool firstFrame_ = true;
};

}  // namespace manifesto
