// The level's screens over the map: the HUD, the perk view's popularity chart and the popups, each
// handed what it shows and wired to the others here rather than finding them itself.
#pragma once

namespace manifesto {

class LevelManager;
class LevelUI;
class MapCamera;
class MapView;
class PerkChartUI;
class PopupPanelsUI;
class SceneBuild;
class SceneObject;
struct TutorialContent;

// Without a map the HUD reads taps in map units and the perk tree keeps the camera it has.
LevelUI& AddHud(SceneBuild& build, LevelManager& level, MapView* map);
PerkChartUI& AddPerkChart(SceneBuild& build, LevelManager& level, LevelUI& hud);
// The popups and the HUD talk through each other's events: Escape and the news list on the HUD's
// side, a bought perk on the popups'.
PopupPanelsUI& AddPopups(SceneBuild& build, LevelManager& level, LevelUI& hud);
// The level tutorial, its overlay over the screens above and the propaganda demonstration; each
// removes itself when the tutorial is not due in this level.
// `mapControl`, the map's pan and zoom, holds still while the tutorial shows.
void AddLevelTutorial(SceneBuild& build, LevelManager& level, const TutorialContent& content, const MapCamera& camera,
                      SceneObject* mapControl = nullptr);

}  // namespace manifesto
