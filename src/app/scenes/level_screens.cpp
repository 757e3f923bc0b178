#include "app/scenes/level_screens.h"

#include "platform/scene_manager.h"
#include "ui/views/charts/perk_chart_ui.h"
#include "ui/views/hud/level_ui.h"
#include "ui/views/map/map_view.h"
#include "ui/views/popups/popup_panels_ui.h"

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
  // Both screens live and go with the level's scene, so neither outlives the other's callbacks.
  hud.SetOpenPopups(popups.OpenedPanels());
  hud.newsListShown.Add([&popups](bool shown) { popups.ShowSettingsButton(!shown); });
  hud.popupEscaped.Add([&popups](ui::Widget& panel) { popups.ClosePanel(panel); });
  hud.leaveAsked.Add([&popups] { popups.OpenQuitPanel(); });
  popups.perkBought.Add([&hud](int perkId) { hud.ShowBoughtPerk(perkId); });
  return popups;
}

}  // namespace manifesto
