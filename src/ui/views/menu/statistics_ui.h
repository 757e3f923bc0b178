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

  // Set by the scene builder: the online store, or nothing known when the run has none.
  UserScoreSource* scoreSource = &noScores_;
  // Raised when the scores may have changed (the store read or kept one); set by the scene builder.
  Event<>* scoresChanged = nullptr;

  // Shows the list and asks for every ideology's best score again.
  void Open() override;
  // Opens the leaderboard of the selected ideology, when the player is signed in to the game services.
  void ShowLeaderboard();

  const std::vector<StatisticsSlotUI*>& statisticsSlots() const { return slots_; }

  void Awake() override;
  void Start() override;

 private:
  void ShowScores();

  NoUserScores noScores_;
  std::vector<IdeologyItem> ideologies_;
  std::vector<StatisticsSlotUI*> slots_;
  ui::Button* leaderboard_ = nullptr;
  Subscription scoresChangedSubscription_;
};

}  // namespace manifesto
