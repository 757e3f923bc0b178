#include "app/scenes/level_screens.h"

#include "game/my_game_manager.h"
#include "platform/scene_manager.h"
#include "tutorial/bonus_propaganda_tutorial.h"
#include "tutorial/tutorial_manager.h"
#include "ui/views/charts/perk_chart_ui.h"
#include "ui/views/hud/level_ui.h"
#include "ui/views/map/map_view.h"
#include "ui/views/popups/popup_panels_ui.h"
#include "ui/views/tutorial/tutorial_overlay.h"

namespace manifesto {

LevelUI& AddHud(SceneBuild& build, LevelManager& level, MapView* map) {
  auto& hud = build.Create<LevelUI>(level, map ? &map->camera : nullptr);
  if (map) map->SetHud(hud);
  return hud;
}

PerkChartUI& AddPerkChart(SceneBuild& build, LevelManager& level, LevelUI& hud) {
  return build.Create<PerkChartUI>(level, hud);
}

PopupPanelsUI& AddPopups(SceneBuild& build, LevelManager& level, LevelUI& hud) {
  auto& popups = build.Create<PopupPanelsUI>(level);
  // Each keeps its subscriptions to the other's events, so the popups never call a HUD that is
  // gone; the HUD reads the popups' panels, as the level scene's objects all go together.
  hud.FollowPopups(popups.OpenedPanels(), popups.perkBought);
  popups.FollowHud(hud.newsListShown, hud.popupEscaped, hud.leaveAsked);
  return popups;
}

void AddLevelTutorial(SceneBuild& build, LevelManager& level, const TutorialContent& content, const MapCamera& camera,
                      SceneObject* mapControl) {
  auto& tutorial = build.Create<TutorialManager>(level, content);
  build.Create<BonusPropagandaTutorial>(level);
  const MyGameManager* game = MyGameManager::Instance();
  const std::string ideology = game ? std::string(IdeologyTypeName(game->Ideology().ideologyType)) : std::string();
  build.Create<TutorialOverlay>(tutorial, &camera, &level, ideology, mapControl);
}

}  // namespace manifesto
