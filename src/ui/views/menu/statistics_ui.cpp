/*
 * Shows best-score cards in a two-column grid and offers the leaderboard. Awake builds a card for
 * each ideology kept by the constructor, and Start subscribes to score changes. Opening the page
 * and a change while it is visible both go through ShowScores, which lets every card ask the
 * source again.
 */
#include "ui/views/menu/statistics_ui.h"

#include "game/my_game_manager.h"
#include "online/game_services_manager.h"
#include "ui/button.h"
#include "ui/panel.h"
#include "ui/views/menu/statistics_slot_ui.h"

namespace manifesto {

namespace {

constexpr Vector2 kSlotSize{520, 92};
constexpr Vector2 kSlotGap{24, 16};
constexpr float kTop = 116;
constexpr Vector2 kFooterSize{300, 56};
constexpr char32_t kLeaderboardGlyph = 0xf091;  // Font Awesome 4.7 trophy

}  // namespace

StatisticsUI::StatisticsUI(std::span<const IdeologyItem> ideologies) : MenuScreen("StatisticsUI", "scores") {
  for (const IdeologyItem& item : ideologies) {
    if (item.ideologyType != IdeologyType::FreedomMode) ideologies_.push_back(item);
  }
}

void StatisticsUI::Awake() {
  ui::Canvas::Awake();
  ui::Panel& page = BuildPage("Scores/Header");
  // Two cards and one gap: 2 * 520 + 24 = 1064.
  const float gridWidth = 2 * kSlotSize.x + kSlotGap.x;
  for (std::size_t index = 0; index < ideologies_.size(); ++index) {
    const IdeologyItem& item = ideologies_[index];
    auto& slot = page.Add<StatisticsSlotUI>("scores/slot/" + std::string(IdeologyTypeName(item.ideologyType)), item);
    const float column = static_cast<float>(index % 2);
    const float row = static_cast<float>(index / 2);
    // Cards fill row by row, with x measured from the page's middle. Index 3 is column 1, row 1: x
    // is -532 + 260 + 544 = 272 and y is 116 + 108 = 224.
    slot.Place({0.5f, 0}, kSlotSize,
               {-gridWidth / 2 + kSlotSize.x / 2 + column * (kSlotSize.x + kSlotGap.x),
                kTop + row * (kSlotSize.y + kSlotGap.y)});
    slots_.push_back(&slot);
  }

  auto& leaderboard = *(leaderboard_ = &AddFooterButton("leaderboard", "Scores/Leaderboard", {0.5f, 1}, kFooterSize, {-160, -40}));
  leaderboard.SetIcon(kLeaderboardGlyph, 24);
  leaderboard.onClick.Add([this] { ShowLeaderboard(); });
  AddBackButton({0.5f, 1}, kFooterSize, {160, -40});
}

void StatisticsUI::Start() {
  if (scoresChanged) {
    // The handler captures this, so the screen holds the subscription as a member.
    scoresChangedSubscription_ = scoresChanged->AddScoped([this] {
      // A change while the page is hidden can be skipped, since Open reads the scores again.
      if (Panel().IsVisible()) ShowScores();
    });
  }
}

void StatisticsUI::Open() {
  MenuScreen::Open();
  const GameServicesManager* services = GameServicesManager::Instance();
  // Open decides this each time, from whether a user id is known at that moment.
  leaderboard_->SetInteractable(services && !services->UserId().empty());
  ShowScores();
}

void StatisticsUI::ShowScores() {
  // A scoreSource set to null falls back to the empty source.
  UserScoreSource& source = scoreSource ? *scoreSource : noScores_;
  for (StatisticsSlotUI* slot : slots_) slot->UpdateUI(source);
}

void StatisticsUI::ShowLeaderboard() {
  PlayClick();
  GameServicesManager* services = GameServicesManager::Instance();
  if (!services) return;
  const MyGameManager* game = MyGameManager::Instance();
  // Without a game manager there is no selected ideology, so the "global" board is asked for.
  services->ShowLeaderboard(game ? LeaderboardBoard(game->Ideology().ideologyType) : std::string("global"));
}

}  // namespace manifesto
