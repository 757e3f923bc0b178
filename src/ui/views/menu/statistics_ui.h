// The main menu's best scores: one card per ideology that keeps a score, read from the online
// store each time the list is shown.
#pragma once

#include <span>
#include <vector>

#include "game/ideology_item.h"
#include "online/user_score_source.h"
#include "ui/views/menu/menu_screen.h"

namespace manifesto {

class StatisticsSlotUI;

class StatisticsUI : public MenuScreen {
 public:
  // Freedom mode keeps no best score, so it gets no card.
  explicit StatisticsUI(std::span<const IdeologyItem> ideologies);

  // Set by the scene builder; until the online store exists nothing is known.
  UserScoreSource* scoreSource = &noScores_;

  // Shows the list and asks for every ideology's best score again.
  void Open() override;
  // There are no game services on the desktop yet, so this only says so in the log.
  void ShowLeaderboard();

  const std::vector<StatisticsSlotUI*>& statisticsSlots() const { return slots_; }

  void Awake() override;

 private:
  NoUserScores noScores_;
  std::vector<IdeologyItem> ideologies_;
  std::vector<StatisticsSlotUI*> slots_;
};

}  // namespace manifesto
