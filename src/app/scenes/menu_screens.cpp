#include "app/scenes/menu_screens.h"

#include "online/online_data_manager.h"
#include "platform/scene_manager.h"
#include "ui/views/menu/auto_scroll_titles.h"
#include "ui/views/menu/leaderboard_ui.h"
#include "ui/views/menu/main_menu_ui.h"
#include "ui/views/menu/rules_ui.h"
#include "ui/views/menu/statistics_ui.h"

namespace manifesto {

MainMenuUI& AddMenuScreens(SceneBuild& build, Links links, std::span<const IdeologyItem> ideologies) {
  auto& menu = build.Create<MainMenuUI>();
  menu.links = std::move(links);
  auto& rules = build.Create<RulesUI>();
  rules.autoScrollTitles = &build.Create<AutoScrollTitles>();
  rules.socialUrl = menu.links.social;
  menu.rulesScreen = &rules;
  auto& scores = build.Create<StatisticsUI>(ideologies);
  // Without a service the store knows no score, and every card shows "-".
  if (OnlineDataManager* online = OnlineDataManager::Instance()) {
    scores.scoreSource = online;
    scores.scoresChanged = &online->userScoresChanged;
  }
  menu.statisticsScreen = &scores;
  // Above the best scores, which open it.
  build.Create<LeaderboardUI>(ideologies);
  return menu;
}

}  // namespace manifesto
