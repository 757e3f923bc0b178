#include "app/scenes/game_scenes.h"

#include "app/scenes/level_scene.h"
#include "app/scenes/menu_screens.h"
#include "game/links.h"
#include "game/my_game_manager.h"
#include "online/game_services_manager.h"
#include "online/online_data_manager.h"
#include "online/server_time_manager.h"
#include "platform/engine.h"
#include "platform/renderer.h"
#include "ui/views/common/localization_global_parameters.h"
#include "ui/views/menu/loading_screen.h"

namespace manifesto {

namespace {

// Start-up holds the game manager and its loading screen; the records the manager needs at once
// are small and read here, the rest while the menu loads behind the loading screen.
void BuildStartup(SceneBuild& build, GameContent& content, ContentErrors& errors, const std::string& serviceUrl) {
  LoadIdeologies(content, errors);
  LoadBonuses(content, errors);
  auto& manager = build.Create<MyGameManager>();
  manager.ideologyItems = content.ideologies;
  manager.bonusItems = content.bonuses;
  // The online store and the services it needs live for the whole run, like the game manager.
  OnlineDataSettings online;
  if (!serviceUrl.empty()) online.reachabilityUrl = serviceUrl + "/health";
  build.Create<OnlineDataManager>(online);
  build.Create<ServerTimeManager>(serviceUrl.empty() ? std::string() : serviceUrl + "/api/timezone/Europe/Moscow");
  build.Create<GameServicesManager>();
  build.Create<LoadingScreen>();
  // The menu's texts use the global parameters too, before any level exists.
  LocalizationGlobalParameters::For(build.engine());
}

void BuildMenu(SceneBuild& build, GameContent& content, ContentErrors& errors) {
  Engine& engine = build.engine();
  // A level left while paused would otherwise freeze every game-time wait of the menu.
  engine.clock().SetTimeScale(1);
  // The level's content loads behind the loading screen, so starting a level does not stall.
  AddLevelContentSteps(build, content, errors);
  // Warm the glyph caches at the sizes the menu uses, so its first frame does not stall.
  for (float size : {18.0f, 22.0f, 28.0f, 40.0f, 64.0f}) {
    build.AddStep([&engine, size] {
      engine.renderer().MeasureText("Manifesto 0123456789", TextStyle{FontKind::Text, size});
      engine.renderer().MeasureText("Manifesto 0123456789", TextStyle{FontKind::Bold, size});
    });
  }
  AddMenuScreens(build, LoadLinks(content.contentDir, errors), content.ideologies);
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
