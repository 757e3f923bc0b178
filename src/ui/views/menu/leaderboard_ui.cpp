/*
 * Shows the best scores of one board for one period, with the player's own result below. The
 * constructor collects the boards, Awake builds a fixed set of rows, and Start listens for
 * requests to open a board. OpenBoard, Step and SelectPeriod change the selection and end in Load,
 * which clears the page and asks the game services for scores. The reply goes to Show, which fills
 * the same rows again, so Show counts on the state Load has left.
 */
#include "ui/views/menu/leaderboard_ui.h"

#include "game/my_game_manager.h"
#include "online/game_services_manager.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "ui/button.h"
#include "ui/panel.h"
#include "ui/text.h"
#include "ui/views/common/palette.h"
#include "ui/views/hud/hud_style.h"

namespace manifesto {

namespace {

constexpr float kListWidth = 760;
constexpr float kRowHeight = 32;
constexpr float kRowGap = 4;
constexpr float kRowsTop = 200;
constexpr Vector2 kFooterSize{300, 56};
constexpr char32_t kPreviousGlyph = 0xf053;  // Font Awesome 4.7 chevron-left
constexpr char32_t kNextGlyph = 0xf054;      // chevron-right
constexpr char32_t kWebGlyph = 0xf08e;       // external-link

// Both left and right are measured from the row's left edge, because the two anchors share x = 0;
// the cell spans the row's full height. The name cell therefore runs from 90 to 760 - 190 = 570
// and the score from 580 to 746.
ui::Text& AddCell(ui::Widget& row, const std::string& id, float left, float right, TextAlign align, Color color,
                  FontKind font = FontKind::Text) {
  auto& text = hud_style::AddText(row, id, 20, font, color, align);
  text.SetAnchors({0, 0}, {0, 1});
  text.SetOffsets({left, 0}, {right, 0});
  text.SetVerticalAlignment(ui::VerticalAlign::Middle);
  text.SetWordWrap(false);
  text.SetBestFit(true, 12);
  return text;
}

}  // namespace

// boards_ and boardTerms_ are parallel lists under one index, so each push to one needs a push to
// the other. The global entry is added unconditionally, which means the lists aren't empty even
// without ideologies, and Board() and Step rely on that.
LeaderboardUI::LeaderboardUI(std::span<const IdeologyItem> ideologies) : MenuScreen("LeaderboardUI", "leaderboard") {
  boards_.push_back("global");
  boardTerms_.push_back("Leaderboard/Global");
  for (const IdeologyItem& item : ideologies) {
    if (item.ideologyType == IdeologyType::FreedomMode) continue;
    boards_.push_back(LeaderboardBoard(item.ideologyType));
    boardTerms_.push_back(item.nameTerm);
  }
}

const std::string& LeaderboardUI::Board() const { return boards_[board_]; }

void LeaderboardUI::Awake() {
  ui::Canvas::Awake();
  ui::Panel& page = BuildPage("Leaderboard/Header");

  auto& previous = page.Add<ui::Button>("leaderboard/previous");
  hud_style::StyleButton(previous, palette::kQuiet);
  previous.cornerRadius = 10;
  previous.SetIcon(kPreviousGlyph, 22);
  previous.Place({0.5f, 0}, {48, 44}, {-260, 96});
  previous.onClick.Add([this] { Step(-1); });
  auto& next = page.Add<ui::Button>("leaderboard/next");
  hud_style::StyleButton(next, palette::kQuiet);
  next.cornerRadius = 10;
  next.SetIcon(kNextGlyph, 22);
  next.Place({0.5f, 0}, {48, 44}, {260, 96});
  next.onClick.Add([this] { Step(1); });
  boardName_ = &hud_style::AddText(page, "leaderboard/board", 26, FontKind::Bold, palette::kTitle, TextAlign::Center);
  boardName_->Place({0.5f, 0}, {440, 44}, {0, 96});
  boardName_->SetVerticalAlignment(ui::VerticalAlign::Middle);
  boardName_->SetBestFit(true, 14);

  auto addPeriod = [&](const char* id, const char* term, float x, LeaderboardPeriod period) {
    auto& button = page.Add<ui::Button>(id);
    button.cornerRadius = 10;
    button.Place({0.5f, 0}, {220, 40}, {x, 150});
    button.Label().SetTerm(term);
    button.Label().SetFontSize(20);
    button.Label().SetBestFit(true, 12);
    button.onClick.Add([this, period] { SelectPeriod(period); });
    return &button;
  };
  allTime_ = addPeriod("leaderboard/allTime", "Leaderboard/AllTime", -115, LeaderboardPeriod::AllTime);
  week_ = addPeriod("leaderboard/week", "Leaderboard/Week", 115, LeaderboardPeriod::Week);

  for (std::size_t index = 0; index < kRows; ++index) {
    const std::string id = "leaderboard/row/" + std::to_string(index + 1);
    auto& panel = page.Add<ui::Panel>(id, palette::kCard);
    panel.cornerRadius = 8;
    // Each row starts 32 + 4 = 36 below the one before: 200, 236, 272 and so on.
    panel.Place({0.5f, 0}, {kListWidth, kRowHeight}, {0, kRowsTop + static_cast<float>(index) * (kRowHeight + kRowGap)});
    Row row;
    row.panel = &panel;
    row.rank = &AddCell(panel, id + "/rank", 12, 80, TextAlign::Left, palette::kMuted, FontKind::Bold);
    row.name = &AddCell(panel, id + "/name", 90, kListWidth - 190, TextAlign::Left, palette::kTitle);
    row.score = &AddCell(panel, id + "/score", kListWidth - 180, kListWidth - 14, TextAlign::Right, hud_style::kMoney,
                         FontKind::Bold);
    rows_.push_back(row);
  }
  status_ = &hud_style::AddText(page, "leaderboard/status", 22, FontKind::Text, palette::kMuted, TextAlign::Center);
  // Takes the place of the third row, at 200 + 2 * 36 = 272. The text is visible only while the
  // rows are hidden, so they don't overlap.
  status_->Place({0.5f, 0}, {kListWidth, 40}, {0, kRowsTop + 2 * (kRowHeight + kRowGap)});
  const float ownTop = kRowsTop + kRows * (kRowHeight + kRowGap) + 4;
  ownRank_ = &hud_style::AddText(page, "leaderboard/own", 22, FontKind::Bold, palette::kTitle, TextAlign::Left);
  ownRank_->Place({0.5f, 0}, {kListWidth - 200, 34}, {-100, ownTop});
  ownRank_->SetBestFit(true, 12);
  ownScore_ = &hud_style::AddText(page, "leaderboard/own/score", 22, FontKind::Bold, hud_style::kMoney, TextAlign::Right);
  // Measured from the page's centre, the rank covers -380 to 180 and the score 180 to 380.
  // Together they are as wide as the list and meet without overlapping.
  ownScore_->Place({0.5f, 0}, {200, 34}, {kListWidth / 2 - 100, ownTop});

  auto& web = AddFooterButton("web", "Leaderboard/Web", {0.5f, 1}, kFooterSize, {-160, -40});
  web.SetIcon(kWebGlyph, 22);
  web.onClick.Add([this] {
    PlayClick();
    if (GameServicesManager* services = GameServicesManager::Instance()) {
      // Board and period are read at the time of the click, so the page opened matches the current
      // selection.
      engine().browser().Open(services->LeaderboardPageUrl(Board(), period_));
    }
  });
  AddBackButton({0.5f, 1}, kFooterSize, {160, -40});
  // The period buttons get their colours only here, after both exist, as StylePeriods dereferences
  // both pointers.
  StylePeriods();
}

void LeaderboardUI::Start() {
  if (GameServicesManager* services = GameServicesManager::Instance()) {
    requested_ = services->leaderboardRequested.AddScoped([this](const std::string& board) { OpenBoard(board); });
  }
}

void LeaderboardUI::OpenBoard(const std::string& board) {
  for (std::size_t index = 0; index < boards_.size(); ++index) {
    // A name that isn't in the list leaves the previous board selected, and the screen still opens
    // with that one.
    if (boards_[index] == board) board_ = index;
  }
  Open();
  Load();
}

void LeaderboardUI::Step(int direction) {
  PlayClick();
  const auto count = static_cast<int>(boards_.size());
  // Adding count keeps the left side of % from going negative. With five boards, a step back from
  // 0 gives (0 - 1 + 5) % 5 = 4, and a step forward from 4 gives (4 + 1 + 5) % 5 = 0.
  board_ = static_cast<std::size_t>((static_cast<int>(board_) + direction + count) % count);
  Load();
}

void LeaderboardUI::SelectPeriod(LeaderboardPeriod period) {
  PlayClick();
  period_ = period;
  StylePeriods();
  Load();
}

void LeaderboardUI::StylePeriods() {
  hud_style::StyleButton(*allTime_, period_ == LeaderboardPeriod::AllTime ? hud_style::kActive : palette::kQuiet);
  hud_style::StyleButton(*week_, period_ == LeaderboardPeriod::Week ? hud_style::kActive : palette::kQuiet);
}

void LeaderboardUI::ShowBoardName() { boardName_->SetTerm(boardTerms_[board_]); }

void LeaderboardUI::Load() {
  ShowBoardName();
  for (Row& row : rows_) row.panel->SetVisible(false);
  ownRank_->SetLiteral("");
  ownScore_->SetLiteral("");
  status_->SetVisible(true);
  status_->SetTerm("Leaderboard/Loading");
  GameServicesManager* services = GameServicesManager::Instance();
  if (!services) {
    status_->SetTerm("Leaderboard/Unavailable");
    return;
  }
  // A new token replaces the old one, and with it the weak pointers of earlier requests expire. A
  // late reply for another board or period is then dropped, as is one that arrives after this
  // screen is destroyed. The callback must hold the token only weakly: a shared copy would keep it
  // alive and defeat the check.
  request_ = std::make_shared<int>();
  std::weak_ptr<int> request = request_;
  services->LoadScores(Board(), period_, [this, request](LeaderboardScores scores) {
    if (!request.expired()) Show(scores);
  });
}

void LeaderboardUI::Show(const LeaderboardScores& scores) {
  // On an error only the status text changes. Load has already made it visible, hidden the rows
  // and blanked the own result.
  if (!scores.error.empty()) {
    status_->SetTerm("Leaderboard/Unavailable");
    return;
  }
  status_->SetVisible(scores.top.empty());
  status_->SetTerm("Leaderboard/Empty");
  for (std::size_t index = 0; index < rows_.size(); ++index) {
    Row& row = rows_[index];
    // Entries beyond the number of rows aren't shown, and surplus rows stay hidden: three entries
    // fill rows 0 to 2.
    row.panel->SetVisible(index < scores.top.size());
    if (index >= scores.top.size()) continue;
    const LeaderboardEntry& entry = scores.top[index];
    // The player's entry is recognised by equal rank, score and name together. The fill is set in
    // both cases, because a reused row may still have the highlight from an earlier reply.
    const bool mine = scores.own && scores.own->rank == entry.rank && scores.own->score == entry.score &&
                      scores.own->name == entry.name;
    row.panel->fill = mine ? palette::kQuiet : palette::kCard;
    row.rank->SetLiteral(std::to_string(entry.rank));
    row.name->SetLiteral(entry.name);
    row.score->SetLiteral(std::to_string(entry.score));
  }
  if (scores.own) {
    ownRank_->SetLiteral(engine().localization().Translate("Leaderboard/YourRank") + ": " +
                         std::to_string(scores.own->rank));
    ownScore_->SetLiteral(std::to_string(scores.own->score));
  } else {
    // Only the rank text is set here; the score beside it is still blank from Load.
    ownRank_->SetTerm("Leaderboard/NoOwnScore");
  }
}

}  // namespace manifesto
