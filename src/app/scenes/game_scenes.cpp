#include "app/scenes/game_scenes.h"

#include "app/scenes/level_scene.h"
#include "ads/ads_manager.h"
#include "app/scenes/menu_screens.h"
#include "game/freedom_mode_setup.h"
#include "game/links.h"
#include "game/my_game_manager.h"
#include "online/game_services_manager.h"
#include "online/online_data_manager.h"
#include "online/server_time_manager.h"
#include "platform/engine.h"
#include "platform/renderer.h"
#include "ui/views/ads/house_ad_network.h"
#include "ui/views/ads/house_ad_screen.h"
#include "tutorial/tutorial_content.h"
#include "ui/views/common/localization_global_parameters.h"
#include "ui/views/menu/loading_screen.h"
#include "ui/views/menu/main_menu_ui.h"

namespace manifesto {

namespace {

// Start-up holds the game manager and its loading screen; the records the manager needs at once
// are small and read here, the rest while the menu loads behind the loading screen.
void BuildStartup(SceneBuild& build, GameContent& content, ContentErrors& errors, const std::string& serviceUrl) {
  LoadIdeologies(content, errors);
  LoadBonuses(content, errors);
  content.ads = LoadAdsSettings(content.contentDir, errors);
  auto& manager = build.Create<MyGameManager>();
  manager.ideologyItems = content.ideologies;
  manager.bonusItems = content.bonuses;
  // The online store and the services it needs live for the whole run, like the game manager.
  OnlineDataSettings online;
  if (!serviceUrl.empty()) online.reachabilityUrl = serviceUrl + "/health";
  auto& store = build.Create<OnlineDataManager>(online);
  build.Create<ServerTimeManager>(serviceUrl.empty() ? std::string() : serviceUrl + "/api/timezone/Europe/Moscow");
  build.Create<GameServicesManager>();
  build.Create<LoadingScreen>();
  // The desktop's rewarded advertisements are the game's own card, shown over whichever scene is up.
  auto& houseAd = build.Create<HouseAdScreen>();
  auto& ads = build.Create<AdsManager>(content.ads, std::make_unique<HouseAdNetwork>(houseAd));
  ads.addBonus = [&store](int count, BonusItem::BonusType type) { store.AddBonus(count, type); };
  // The menu's texts use the global parameters too, before any level exists.
  LocalizationGlobalParameters::For(build.engine());
}

void BuildMenu(SceneBuild& build, GameContent& content, ContentErrors& errors) {
  Engine& engine = build.engine();
  // A level left while paused would otherwise freeze every game-time wait of the menu.
  engine.clock().SetTimeScale(1);
  // The level's content loads behind the loading screen, so starting a level does not stall.
  AddLevelContentSteps(build, content, errors);
  // Warm the glyph caches at the sizes the menu uses, so its first frame does not stall. One step:
  // the loading bar fills in as many frames as there are steps, and five are what it needs to be
  // full when the load is done (its total then reaches 0.5 × (1 + 2 + 3 + 4) / 5 = 1).
  build.AddStep([&engine] {
    for (float size : {18.0f, 22.0f, 28.0f, 40.0f, 64.0f}) {
      engine.renderer().MeasureText("Manifesto 0123456789", TextStyle{FontKind::Text, size});
      engine.renderer().MeasureText("Manifesto 0123456789", TextStyle{FontKind::Bold, size});
    }
  });
  MainMenuUI& menu = AddMenuScreens(build, LoadLinks(content.contentDir, errors), content.ideologies);
  menu.freedomModeSetup = LoadFreedomModeSetup(content.contentDir, errors);
  if (content.tutorial.menu.empty()) content.tutorial = LoadTutorialContent(content.contentDir, errors);
  if (engine.options().showTutorial) AddMenuTutorial(build, menu, content.tutorial);
}

}  // namespace

void RegisterGameScenes(Engine& engine, GameContent& content, ContentErrors& errors, LevelSceneObjects* level,
                        std::string serviceUrl) {
  engine.scenes().Register(kStartupScene, [&content, &errors, serviceUrl](SceneBuild& build) {
    BuildStartup(build, content, errors, serviceUrl);
  });
  engine.scenes().Register(kMenuScene, [&content, &errors](SceneBuild& build) { BuildMenu(build, content, errors); });
  engine.scenes().Register(kLevelScene, [&content, &errors, level](SceneBuild& build) {
    BuildLevelScene(build, content, errors, level);
  });
}

}  // namespace manifesto
