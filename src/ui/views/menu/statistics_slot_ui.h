// One ideology's card in the best-score list: its name, the custom name given with the best
// score and that score, or "-" while no score is known.
#pragma once

#include <optional>
#include <string>

#include "game/ideology_item.h"
#include "online/user_score_entry.h"
#include "ui/panel.h"

namespace manifesto {

class UserScoreSource;

namespace ui {
class Text;
}

class StatisticsSlotUI : public ui::Panel {
 public:
  static constexpr const char* kUnknown = "-";

  // Children take the id followed by "/ideology", "/name" and "/score".
  StatisticsSlotUI(std::string id, IdeologyItem item);

  // Asks the source for the ideology's best entry and shows it when there is one.
  void UpdateUI(UserScoreSource& source);

  const IdeologyItem& ideologyItem() const { return item_; }
  const std::optional<UserScoreEntry>& userScoreEntry() const { return entry_; }

 private:
  IdeologyItem item_;
  std::optional<UserScoreEntry> entry_;
  ui::Text* ideologyTypeTerm;
  ui::Text* customIdeologyName;
  ui::Text* scoreText;
};

}  // namespace manifesto
