/*
 * Runs the advertisement card as a small state machine over the ad manager's view count, view cap
 * and readiness. `SetBonusItem` comes first, then `OnShown` subscribes to the timer and fills the
 * card, and `Advance` keeps the buttons, caption and countdown in step until `OnHidden`
 * unsubscribes. Both buttons end in `Use`, which hands only the bonus kind to the ad manager;
 * nothing is credited here. The countdown texts are written only while their panel is visible, so
 * the panel must be shown before they are updated.
 */
#include "ui/views/bonuses/bonus_rewarded_slot_ui.h"

#include <cstdio>

#include "ads/ads_manager.h"
#include "ui/button.h"
#include "ui/icon.h"
#include "ui/panel.h"
#include "ui/text.h"
#include "ui/views/bonuses/bonus_fx.h"
#include "ui/views/common/palette.h"
#include "ui/views/hud/hud_style.h"

namespace manifesto {

namespace {

constexpr Vector2 kSize{420, 330};
constexpr float kLook = 120;

// "D2": at least two digits, with a leading zero.
std::string TwoDigits(int value) {
  // Room for any 32-bit value with its sign. 7 gives "07", and 123 stays "123".
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

// The bare base constructor leaves the item null and builds nothing, so the look starts with muted
// colours and no icon until `UpdateUI` sees an item. `countText` and `titleText` stay null on this
// card.
BonusRewardedSlotUI::BonusRewardedSlotUI(std::string id, AdsManager* ads)
    : BonusSlotUI(std::move(id), nullptr, nullptr, Bare{}), ads_(ads) {
  // All four state colours are transparent, so the card itself shows no background; only its
  // buttons and the timer panel do.
  colors = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  SetSizeDelta(kSize);
  // The bonus's look is a button too: a tap on it starts the advertisement as the caption does.
  firstButton = &Add<ui::Button>(Id() + "/look");
  firstButton->colors = {palette::kCard, palette::kQuiet, palette::kQuiet, palette::kCard};
  firstButton->cornerRadius = kLook / 2;
  firstButton->Place({0.5f, 0}, {kLook, kLook});
  firstButton->onClick.Add([this] { Use(); });
  AddLook(*firstButton, kLook);
  // `AddLook` sets the glow and icon below the top edge, as a card needs. Here they are placed
  // again to sit in the middle of the round button.
  glowImage->Place({0.5f, 0.5f}, {kLook, kLook});
  iconImage->Place({0.5f, 0.5f}, {kLook * 0.5f, kLook * 0.5f});
  descriptionText = &hud_style::AddText(*this, Id() + "/description", 19, FontKind::Text, palette::kText,
                                        TextAlign::Center);
  descriptionText->Place({0.5f, 0}, {kSize.x, 54}, {0, kLook + 12});

  secondButton = &Add<ui::Button>(Id() + "/watch");
  hud_style::StyleButton(*secondButton, hud_style::kActive);
  secondButton->cornerRadius = 10;
  secondButton->Place({0.5f, 0}, {300, 54}, {0, kLook + 76});
  secondButton->onClick.Add([this] { Use(); });
  buttonText = &secondButton->Label();
  buttonText->SetFont(FontKind::Bold);
  buttonText->SetFontSize(21);

  timerPanel = &Add<ui::Panel>(Id() + "/timer", palette::kCard);
  timerPanel->cornerRadius = 10;
  timerPanel->Place({0.5f, 1}, {360, 52});
  auto& caption = hud_style::AddText(*timerPanel, Id() + "/timer/caption", 17, FontKind::Text, palette::kMuted);
  caption.SetTerm("Bonuses/NextAdsIn");
  caption.SetVerticalAlignment(ui::VerticalAlign::Middle);
  caption.Place({0, 0.5f}, {200, 40}, {14, 0});
  // Offsets count from the panel's right edge. The fields cover -152 to -112, -102 to -62 and -52
  // to -12, leaving gaps of 10 that the two colons fill exactly.
  const auto field = [this](const std::string& name, float x) {
    auto& text = hud_style::AddText(*timerPanel, Id() + "/timer/" + name, 24, FontKind::Bold, hud_style::kMoney,
                                    TextAlign::Center);
    text.SetWordWrap(false);
    text.SetVerticalAlignment(ui::VerticalAlign::Middle);
    text.Place({1, 0.5f}, {40, 40}, {x, 0});
    return &text;
  };
  hoursText = field("hours", -112);
  minText = field("min", -62);
  secText = field("sec", -12);
  for (const float x : {-102.0f, -52.0f}) {
    auto& colon = hud_style::AddText(*timerPanel, "", 24, FontKind::Bold, hud_style::kMoney, TextAlign::Center);
    colon.SetLiteral(":");
    colon.SetVerticalAlignment(ui::VerticalAlign::Middle);
    colon.Place({1, 0.5f}, {10, 40}, {x, -2});
  }
  timerPanel->SetVisible(false);
}

void BonusRewardedSlotUI::OnShown() {
  // The handler captures this card, so the subscription is kept in a member that `OnHidden` can
  // reset.
  if (ads_) timerUpdated_ = ads_->rewardedAdsTimerUpdated.AddScoped([this] { UpdateTimerText(); });
  UpdateUI();
  UpdateTimerText();
}

ui::Widget& BonusRewardedSlotUI::TimerPanel() { return *timerPanel; }

void BonusRewardedSlotUI::OnHidden() { timerUpdated_.Reset(); }

// Both buttons change together, which lets `Advance` read the state of the second one alone.
void BonusRewardedSlotUI::SetButtons(bool interactive) {
  firstButton->SetInteractable(interactive);
  secondButton->SetInteractable(interactive);
}

void BonusRewardedSlotUI::UpdateUI() {
  // With a cap of 5, four views leave the card open and the fifth closes it. Whether an
  // advertisement is loaded is not asked here; `Advance` turns the buttons off for that.
  const bool open = ads_ && ads_->RewardedAdsCount() < ads_->MaxViewsForRewarded();
  buttonText->SetTerm(open ? activeText : inactiveText);
  SetButtons(open);
  // The caption and buttons are already set by now, so a card without an item still shows the
  // right state.
  if (!bonusItem) return;
  descriptionText->SetTerm(bonusItem->description);
  iconImage->glyph = bonusItem->icon;
  iconImage->color = bonusItem->glowColor;
  glowImage->color = bonusItem->glowColor;
}

void BonusRewardedSlotUI::UpdateTimerText() {
  if (!ads_ || !timerPanel->IsVisible()) return;
  hoursText->SetLiteral(TwoDigits(ads_->RemainingHours()));
  minText->SetLiteral(TwoDigits(ads_->RemainingMin()));
  secText->SetLiteral(TwoDigits(ads_->RemainingSec()));
}

void BonusRewardedSlotUI::Use() {
  if (ads_ && bonusItem) ads_->ShowRewardedAds(bonusItem->type);
}

// Once a frame while shown: the buttons follow the cap and whether an advertisement is loaded,
// taking the watch button's state as the card's. The caption follows the cap as well, so a card
// left open when the cap is reached does not go on offering an advertisement.
void BonusRewardedSlotUI::Advance(float) {
  if (!ads_) return;
  const bool capped = ads_->RewardedAdsCount() >= ads_->MaxViewsForRewarded();
  // The panel's visibility is settled before `UpdateTimerText`, which would otherwise return
  // without writing the digits.
  if (firstFrame_) {
    firstFrame_ = false;
    timerPanel->SetVisible(capped);
    UpdateUI();
    UpdateTimerText();
  }
  const std::string& caption = capped ? inactiveText : activeText;
  // Compared first so that the term is set only when it changes, not on each frame.
  if (buttonText->Term() != caption) buttonText->SetTerm(caption);
  const bool ready = ads_->RewardedAdsIsReady();
  // Buttons that are on can only be turned off in this branch: at the cap with the countdown, or
  // without it when no advertisement is loaded. Turning them on again waits for a later frame.
  if (secondButton->IsInteractable()) {
    if (capped) {
      SetButtons(false);
      timerPanel->SetVisible(true);
      UpdateTimerText();
    } else if (!ready) {
      SetButtons(false);
    }
    return;
  }
  // The cap may come while the buttons wait for an advertisement (the fifth one playing): the
  // countdown shows then too.
  if (capped) {
    if (!timerPanel->IsVisible()) {
      timerPanel->SetVisible(true);
      UpdateTimerText();
    }
    return;
  }
  // Reached only with the buttons off and views left. If the count falls from 5 back to 0 but
  // nothing is loaded yet, the countdown goes at once and the buttons wait for `ready`.
  if (ready) SetButtons(true);
  timerPanel->SetVisible(false);
}

}  // namespace manifesto
