/*
 * Draws one ideology as a button with an icon, a name and a strip that holds either a lock or
 * three stars. The constructor lays out the strip and shows the default state; UpdateUI then fills
 * in the name and icon and reads the progress from the game manager. State changes go through
 * ShowState, which keeps the stored state and the badge in step.
 */
#include "ui/views/menu/ideology_slot_ui.h"

#include "game/my_game_manager.h"
#include "platform/log.h"
#include "ui/icon.h"
#include "ui/text.h"
#include "ui/views/common/palette.h"

namespace manifesto {

namespace {

// Font Awesome 4.7.
constexpr char32_t kLockGlyph = 0xf023;
constexpr char32_t kStarGlyph = 0xf005;
constexpr char32_t kEmptyStarGlyph = 0xf006;
constexpr Color kStarColor{0.98f, 0.80f, 0.30f, 1};
constexpr float kStarSize = 22;
constexpr float kIconSize = 44;
// The icon and the stars keep the same distance from their sides of the card.
constexpr float kSideInset = 14;

}  // namespace

IdeologySlotUI::IdeologySlotUI(std::string id, const IdeologyItem& ideology) : SlotUI(std::move(id)), item(ideology) {
  auto& stateImage = Add<ui::Widget>(Id() + "/state");
  // Three stars of 22 and two gaps of 4 make 74, the strip's width. The stars start at 0, 26 and
  // 52, and the lock sits at the right end of the same strip.
  stateImage.Place({1, 0.5f}, {kStars * kStarSize + 8, kStarSize}, {-kSideInset, 0});
  for (std::size_t index = 0; index < kStars; ++index) {
    auto& star = stateImage.Add<ui::Icon>(Id() + "/star" + std::to_string(index));
    star.Place({0, 0.5f}, {kStarSize, kStarSize}, {static_cast<float>(index) * (kStarSize + 4), 0});
    stars_[index] = &star;
  }
  lockIcon_ = &stateImage.Add<ui::Icon>(Id() + "/lock", kLockGlyph, palette::kMuted);
  lockIcon_->Place({1, 0.5f}, {kStarSize, kStarSize});
  onClick.Add([this] { Select(); });
  ShowState(state);
}

void IdeologySlotUI::Select() {
  if (MyGameManager* manager = MyGameManager::Instance()) manager->SelectIdeology(item);
}

void IdeologySlotUI::UpdateUI() {
  Label().SetTerm(item.nameTerm);
  Color accent = palette::kAccent;
  accent.ParseHex(item.color.c_str());
  ui::Icon& icon = SetIcon(item.icon, kIconSize);
  icon.color = accent;
  icon.Place({0, 0.5f}, {kIconSize, kIconSize}, {kSideInset, 0});
  // Between the icon and the stars.
  Label().Stretch({kSideInset + kIconSize + 10, 0, kStars * (kStarSize + 4) + 24, 0});
  Label().SetAlignment(TextAlign::Left);
  MyGameManager* manager = MyGameManager::Instance();
  if (!manager) return;
  // The enum value is the position in the progress list. Without a manager or an entry for it, the
  // badge stays as it was while name and icon are already set.
  const auto index = static_cast<std::size_t>(item.ideologyType);
  const auto& states = manager->IdeologiesData().ideologiesState;
  if (index >= states.size()) return;
  const int value = states[index];
  if (value < static_cast<int>(State::Locked) || value > static_cast<int>(State::HardCompleted)) {
    LogWarning("IdeologySlotUI: progress " + std::to_string(value) + " of " + item.nameTerm + " has no look; kept");
    return;
  }
  ShowState(static_cast<State>(value));
}

int IdeologySlotUI::FilledStars() const {
  // EasyCompleted gives 2 - 1 = 1 star and HardCompleted 4 - 1 = 3. This relies on the states
  // being consecutive numbers.
  return state >= State::EasyCompleted ? static_cast<int>(state) - static_cast<int>(State::Unlocked) : 0;
}

void IdeologySlotUI::ShowState(State shown) {
  // Has to be set before FilledStars is called below, since that reads the member and not the
  // argument.
  state = shown;
  const bool locked = shown == State::Locked;
  lockIcon_->SetVisible(locked);
  const int filled = FilledStars();
  for (std::size_t index = 0; index < kStars; ++index) {
    ui::Icon& star = *stars_[index];
    star.SetVisible(!locked);
    const bool full = static_cast<int>(index) < filled;
    star.glyph = full ? kStarGlyph : kEmptyStarGlyph;
    star.color = full ? kStarColor : palette::kMuted;
  }
}

}  // namespace manifesto
