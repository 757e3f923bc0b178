/*
 * Shows a gift as a row of reward cards and credits its lines when the button is pressed. `Show`
 * stores the lines and the follow-up action and fills the cards; `Collect` credits the stored
 * lines, clears the game manager's reward flag, hides the panel and only then runs the callbacks.
 * That order lets a callback open the panel again for the next gift without it being hidden
 * afterwards.
 */
#include "ui/views/bonuses/ui_day_reward_behaviour.h"

#include <memory>

#include "game/my_game_manager.h"
#include "online/online_data_manager.h"
#include "ui/button.h"
#include "ui/list_layout.h"
#include "ui/text.h"
#include "ui/views/bonuses/ui_reward_bonus_slot.h"
#include "ui/views/common/palette.h"
#include "ui/views/hud/hud_style.h"

namespace manifesto {

namespace {

constexpr Vector2 kSize{640, 420};
constexpr float kMargin = 28;

}  // namespace

UIDayRewardBehaviour::UIDayRewardBehaviour(std::string id, OnlineDataManager* store)
    : ui::Panel(std::move(id), palette::kPopup), store_(store) {
  cornerRadius = 16;
  SetBlocksRaycasts(true);
  Place({0.5f, 0.5f}, kSize);
  titleLocalize = &hud_style::AddText(*this, Id() + "/title", 30, FontKind::Bold, palette::kTitle, TextAlign::Center);
  titleLocalize->Place({0.5f, 0}, {kSize.x - 2 * kMargin, 44}, {0, kMargin});
  descriptionLocalize = &hud_style::AddText(*this, Id() + "/description", 21, FontKind::Text, palette::kMuted,
                                            TextAlign::Center);
  descriptionLocalize->Place({0.5f, 0}, {kSize.x - 2 * kMargin, 32}, {0, kMargin + 48});
  bonusSlotsParent = &Add<ui::Widget>(Id() + "/rewards");
  // The row starts 124 below the top and the button at 420 - 28 - 56 = 336, so cards taller than
  // 212 would run into it.
  bonusSlotsParent->Place({0.5f, 0}, {kSize.x - 2 * kMargin, UIRewardBonusSlot::kSize.y}, {0, kMargin + 96});
  auto layout = std::make_unique<ui::ListLayout>();
  layout->direction = ui::ListDirection::Horizontal;
  layout->spacing = 16;
  layout->stretchCross = false;
  layout->mainAlignment = ui::LayoutAlignment::Center;
  bonusSlotsParent->SetChildLayout(std::move(layout));
  getRewardButton = &Add<ui::Button>(Id() + "/ok");
  hud_style::StyleButton(*getRewardButton, hud_style::kActive);
  getRewardButton->cornerRadius = 10;
  getRewardButton->Place({0.5f, 1}, {240, 56}, {0, -kMargin});
  getRewardButton->Label().SetTerm("Menu/TakeGift");
  getRewardButton->Label().SetFont(FontKind::Bold);
  getRewardButton->Label().SetFontSize(22);
  getRewardButton->SetShortcut(Key::Enter);
  getRewardButton->onClick.Add([this] { Collect(); });
  SetVisible(false);
}

void UIDayRewardBehaviour::Show(std::vector<BonusReward> rewards, std::string titleTerm, std::string descriptionTerm,
                                std::function<void()> afterCollecting) {
  rewards_ = std::move(rewards);
  afterCollecting_ = std::move(afterCollecting);
  // Cards are added when a gift has more lines than any before it, and never removed. The current
  // size numbers the new card, so the ids stay unique.
  while (cards_.size() < rewards_.size()) {
    cards_.push_back(&bonusSlotsParent->Add<UIRewardBonusSlot>(Id() + "/reward" + std::to_string(cards_.size())));
  }
  for (std::size_t index = 0; index < cards_.size(); ++index) {
    // After a gift of three lines, one with a single line refills card 0 and hides cards 1 and 2.
    const bool shown = index < rewards_.size();
    cards_[index]->SetVisible(shown);
    if (shown) cards_[index]->Show(rewards_[index].item, rewards_[index].count);
  }
  titleLocalize->SetTerm(std::move(titleTerm));
  descriptionLocalize->SetTerm(std::move(descriptionTerm));
  SetVisible(true);
}

std::vector<UIRewardBonusSlot*> UIDayRewardBehaviour::ShownCards() const {
  // Spare cards sit at the end, so the first `rewards_.size()` are those on show. The minimum
  // keeps the range inside `cards_`.
  return {cards_.begin(), cards_.begin() + static_cast<std::ptrdiff_t>(std::min(cards_.size(), rewards_.size()))};
}

void UIDayRewardBehaviour::Collect() {
  // Each line counts, also two lines of the same kind: the store adds each grant on its own.
  if (store_) {
    for (const BonusReward& reward : rewards_) {
      // A line without an item has no kind to credit; its card is still shown, with its count.
      if (reward.item) store_->AddBonus(reward.count, reward.item->type);
    }
  }
  // Cleared with or without a store, and before any callback runs.
  if (MyGameManager* manager = MyGameManager::Instance()) manager->BonusReward = false;
  SetVisible(false);
  if (onCollected) onCollected();
  // Moved out first: the action may show the panel again with an action of its own.
  std::function<void()> after = std::move(afterCollecting_);
  // A moved-from function has an unspecified state, so it is emptied explicitly. This must come
  // before the call, or it would wipe the action that a new `Show` has just stored.
  afterCollecting_ = {};
  if (after) after();
}

}  // namespace manifesto
