/*
 * Draws one ideology's card and fills in its best score on request. The constructor builds the
 * texts with the name and score unknown, and UpdateUI replaces them once the source has a positive
 * score. An answer without one changes nothing, so a score shown earlier stays.
 */
#include "ui/views/menu/statistics_slot_ui.h"

#include "online/user_score_source.h"
#include "ui/icon.h"
#include "ui/text.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/common/palette.h"

namespace manifesto {

StatisticsSlotUI::StatisticsSlotUI(std::string id, IdeologyItem item)
    : ui::Panel(id, palette::kCard), item_(std::move(item)) {
  cornerRadius = 14;
  Color accent = palette::kAccent;
  accent.ParseHex(item_.color.c_str());
  // Reads item_ because the parameter has been moved from by now. The id was passed on without a
  // move, as the child ids are still built from it.
  auto& icon = Add<ui::Icon>(id + "/icon", item_.icon, accent);
  icon.Place({0, 0.5f}, {48, 48}, {18, 0});

  ideologyTypeTerm = &hud_style::AddText(*this, id + "/ideology", 24, FontKind::Bold, palette::kTitle);
  ideologyTypeTerm->SetTerm(item_.nameTerm);
  ideologyTypeTerm->SetAnchors({0, 0}, {1, 0});
  ideologyTypeTerm->SetOffsets({82, 10}, {-150, 44});

  customIdeologyName = &hud_style::AddText(*this, id + "/name", 18, FontKind::Text, palette::kMuted);
  customIdeologyName->SetLiteral(kUnknown);
  customIdeologyName->SetAnchors({0, 0}, {1, 0});
  customIdeologyName->SetOffsets({82, 46}, {-150, 76});

  scoreText = &hud_style::AddText(*this, id + "/score", 28, FontKind::Bold, hud_style::kMoney, TextAlign::Right);
  scoreText->SetLiteral(kUnknown);
  scoreText->SetAnchors({1, 0}, {1, 1});
  scoreText->SetOffsets({-140, 10}, {-20, -10});
}

void StatisticsSlotUI::UpdateUI(UserScoreSource& source) {
  std::optional<UserScoreEntry> entry = source.GetUserScore(item_.ideologyType);
  // A score of 0 is a new record's: no level has reported a best yet (a best must beat it).
  if (!entry || entry->score <= 0) return;
  customIdeologyName->SetLiteral(entry->ideologyName.empty() ? kUnknown : entry->ideologyName);
  scoreText->SetLiteral(std::to_string(entry->score));
  // Moved only after both texts have read it, so userScoreEntry matches what the card shows.
  entry_ = std::move(entry);
}

}  // namespace manifesto
