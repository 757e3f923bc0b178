/*
 * Shows a row of reward cards and runs a follow-up action once they are taken. The constructor
 * builds the fixed parts and stays hidden; each Show replaces the rewards, texts, cards and
 * action. The button and the Enter shortcut lead to Collect, which hides the panel, reports
 * through onCollected and then runs the action.
 */
#include "ui/views/menu/day_reward_panel.h"

#include <memory>

#include "game/my_game_manager.h"
#include "ui/button.h"
#include "ui/icon.h"
#include "ui/list_layout.h"
#include "ui/text.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/common/palette.h"

namespace manifesto {

namespace {

constexpr Vector2 kSize{640, 400};
constexpr Vector2 kCardSize{160, 150};
constexpr float kMargin = 28;

}  // namespace

// The id is moved into the base class, so the body has to read it back through Id(); the parameter
// no longer holds it.
DayRewardPanel::DayRewardPanel(std::string id) : ui::Panel(std::move(id), palette::kPopup) {
  cornerRadius = 16;
  SetBlocksRaycasts(true);
  Place({0.5f, 0.5f}, kSize);
  title_ = &hud_style::AddText(*this, Id() + "/title", 30, FontKind::Bold, palette::kTitle, TextAlign::Center);
  title_->Place({0.5f, 0}, {kSize.x - 2 * kMargin, 44}, {0, kMargin});
  description_ = &hud_style::AddText(*this, Id() + "/description", 21, FontKind::Text, palette::kMuted,
                                     TextAlign::Center);
  description_->Place({0.5f, 0}, {kSize.x - 2 * kMargin, 32}, {0, kMargin + 48});
  lines_ = &Add<ui::Widget>(Id() + "/rewards");
  lines_->Place({0.5f, 0}, {kSize.x - 2 * kMargin, kCardSize.y}, {0, kMargin + 96});
  auto layout = std::make_unique<ui::ListLayout>();
  layout->direction = ui::ListDirection::Horizontal;
  layout->spacing = 16;
  // Cards keep their own size instead of being stretched to the row's height. The row is 640 - 2 *
  // 28 = 584 wide, and three cards with their gaps take 3 * 160 + 2 * 16 = 512.
  layout->stretchCross = false;
  layout->mainAlignment = ui::LayoutAlignment::Center;
  lines_->SetChildLayout(std::move(layout));
  auto& ok = Add<ui::Button>(Id() + "/ok");
  hud_style::StyleButton(ok, hud_style::kActive);
  ok.cornerRadius = 10;
  ok.Place({0.5f, 1}, {240, 56}, {0, -kMargin});
  ok.Label().SetTerm("Menu/TakeGift");
  ok.Label().SetFont(FontKind::Bold);
  ok.Label().SetFontSize(22);
  ok.SetShortcut(Key::Enter);
  ok.onClick.Add([this] { Collect(); });
  SetVisible(false);
}

void DayRewardPanel::Show(std::vector<BonusReward> rewards, std::string titleTerm, std::string descriptionTerm,
                          std::function<void()> afterCollecting) {
  rewards_ = std::move(rewards);
  afterCollecting_ = std::move(afterCollecting);
  title_->SetTerm(std::move(titleTerm));
  description_->SetTerm(std::move(descriptionTerm));
  lines_->RemoveAllChildren();
  for (std::size_t index = 0; index < rewards_.size(); ++index) {
    const BonusReward& reward = rewards_[index];
    const std::string id = Id() + "/reward" + std::to_string(index);
    auto& card = lines_->Add<ui::Panel>(id, palette::kCard);
    card.cornerRadius = 12;
    card.SetSizeDelta(kCardSize);
    // A reward without an item still gets a card with its count, but with glyph 0 and no name. In
    // the card's height of 150 the icon takes 14 to 66, the count 70 to 100 and the name 102 to
    // 142.
    auto& icon = card.Add<ui::Icon>(id + "/icon", reward.item ? reward.item->icon : 0,
                                    reward.item ? reward.item->glowColor : palette::kText);
    icon.Place({0.5f, 0}, {52, 52}, {0, 14});
    auto& count = hud_style::AddText(card, id + "/count", 24, FontKind::Bold, hud_style::kMoney, TextAlign::Center);
    count.SetLiteral("×" + std::to_string(reward.count));
    count.Place({0.5f, 0}, {kCardSize.x - 16, 30}, {0, 70});
    auto& name = hud_style::AddText(card, id + "/name", 17, FontKind::Text, palette::kText, TextAlign::Center);
    if (reward.item) name.SetTerm(reward.item->name);
    name.Place({0.5f, 1}, {kCardSize.x - 16, 40}, {0, -8});
  }
  SetVisible(true);
}

void DayRewardPanel::Collect() {
  if (MyGameManager* manager = MyGameManager::Instance()) manager->BonusReward = false;
  // Hiding comes before both callbacks. If it came after them, a Show called from the action would
  // be undone at once.
  SetVisible(false);
  if (onCollected) onCollected();
  // Moved out first: the action may show the panel again with an action of its own.
  std::function<void()> after = std::move(afterCollecting_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly. Otherwise a
  // further Collect could run the old action again.
  afterCollecting_ = {};
  if (after) after();
}

}  // namespace manifesto
