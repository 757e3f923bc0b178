// One ideology of the menu's list: its icon and name, and a badge for how far it has been won
// (a lock, or one to three stars for the difficulties completed).
#pragma once

#include <array>
#include <string>

#include "game/ideology_item.h"
#include "ui/views/menu/slot_ui.h"

namespace manifesto {

namespace ui {
class Icon;
}

class IdeologySlotUI : public SlotUI {
 public:
  // The stored progress values of an ideology.
  enum class State { Locked = 0, Unlocked = 1, EasyCompleted = 2, NormalCompleted = 3, HardCompleted = 4 };
  static constexpr std::size_t kStars = 3;

  IdeologySlotUI(std::string id, const IdeologyItem& item);

  // Picks the ideology with the game manager.
  void Select() override;
  // Name, icon and the state from the game manager's progress.
  void UpdateUI() override;

  const IdeologyItem& Item() const { return item; }
  State CurrentState() const { return state; }
  // Filled stars shown; 0 also for the lock.
  int FilledStars() const;

 private:
  void ShowState(State shown);

  IdeologyItem item;
  State state = State::Unlocked;
  ui::Icon* lockIcon_ = nullptr;
  std::array<ui::Icon*, kStars> stars_{};
};

}  // namespace manifesto
