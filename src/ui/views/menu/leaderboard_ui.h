// The in-game leaderboard: the top ten of a board and the player's own rank, all-time or this week,
// one board per ideology and a global one, with the public page offered in the browser.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/ideology_item.h"
#include "platform/event.h"
#include "platform/game_services.h"
#include "ui/views/menu/menu_screen.h"

namespace manifesto {

namespace ui {
class Panel;
class Text;
}  // namespace ui

class LeaderboardUI : public MenuScreen {
 public:
  static constexpr std::size_t kRows = 10;

  explicit LeaderboardUI(std::span<const IdeologyItem> ideologies);

  // Opens on a board ("global", or an ideology's) and loads it.
  void OpenBoard(const std::string& board);
  const std::string& Board() const;
  LeaderboardPeriod Period() const { return period_; }

  void Awake() override;
  void Start() override;

 private:
  struct Row {
    ui::Panel* panel = nullptr;
    ui::Text* rank = nullptr;
    ui::Text* name = nullptr;
    ui::Text* score = nullptr;
  };

  void Step(int direction);
  void SelectPeriod(LeaderboardPeriod period);
  void StylePeriods();
  void Load();
  void Show(const LeaderboardScores& scores);
  void ShowBoardName();

  // "global" first, then the boards of the ideologies in their list's order.
  std::vector<std::string> boards_;
  std::vector<std::string> boardTerms_;
  std::size_t board_ = 0;
  LeaderboardPeriod period_ = LeaderboardPeriod::AllTime;
  ui::Text* boardName_ = nullptr;
  ui::Text* status_ = nullptr;
  ui::Text* ownRank_ = nullptr;
  ui::Text* ownScore_ = nullptr;
  ui::Button* allTime_ = nullptr;
  ui::Button* week_ = nullptr;
  std::vector<Row> rows_;
  Subscription requested_;
  // Answers to an older request (another board, a closed panel) are dropped.
  std::shared_ptr<int> request_;
};

}  // namespace manifesto
