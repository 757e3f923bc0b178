// The main menu and its screens as the menu's builder adds them, on a seeded engine with fixed
// frames and two small languages, over an empty level scene; the preferences may be set before the menu first loads and the menu loaded again, as a
// second start of the game would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/scenes/menu_screens.h"
#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "platform/engine.h"
#include "platform/input_state.h"
#include "platform/localization.h"
#include "platform/null_renderer.h"
#include "support/test_engine.h"
#include "ui/views/common/localization_global_parameters.h"
#include "ui/views/menu/main_menu_ui.h"
#include "ui/widget.h"
#include "ui/widget_automation.h"

namespace manifesto {

class MenuScene {
 public:
  explicit MenuScene(Vector2 window = {1280, 720}) : renderer_(window) {
    WriteTexts();
    engine_.localization().Load(textsDir_.string());
    engine_.localization().SetDeviceLanguage("en");
    engine_.scenes().Register(kStartupScene, [](SceneBuild& build) {
      MyGameManager& manager = build.Create<MyGameManager>();
      for (int type = 0; type < kIdeologyCount; ++type) {
        IdeologyItem item;
        item.ideologyType = static_cast<IdeologyType>(type);
        item.nameTerm = "Ideologies/" + std::string(IdeologyTypeName(item.ideologyType));
        manager.ideologyItems.push_back(item);
      }
      manager.bonusItems.resize(2);
      manager.bonusItems[0].name = "Bonus/First";
      manager.bonusItems[1].name = "Bonus/Second";
      LocalizationGlobalParameters::For(build.engine());
    });
    engine_.scenes().Register(kMenuScene, [this](SceneBuild& build) {
      menu_ = &AddMenuScreens(build, links, MyGameManager::Instance()->ideologyItems);
    });
    engine_.scenes().Register(kLevelScene, [](SceneBuild&) {});
  }

  ~MenuScene() { std::filesystem::remove_all(textsDir_); }

  // Runs the start-up scene until the menu shows; a later call starts the menu again.
  void Launch() {
    if (engine_.scenes().ActiveSceneIndex() == kMenuScene || engine_.scenes().ActiveSceneIndex() == kLevelScene) {
      engine_.scenes().LoadScene(kMenuScene);
      Frame();
      return;
    }
    engine_.scenes().LoadScene(kStartupScene);
    for (int frame = 0; frame < 600 && engine_.scenes().ActiveSceneIndex() != kMenuScene; ++frame) Frame();
    Frame();
  }

  void Frame(const std::function<void(InputState&)>& events = {}) { engine_.Frame(events); }
  // A tap through the player's input path; false when the widget cannot be reached.
  bool Click(std::string_view id) {
    const bool clicked = ui::ClickWidget(engine_, id);
    Frame();
    return clicked;
  }
  void Key(manifesto::Key key) { engine_.Press(key); }
  bool Visible(std::string_view id) {
    ui::Widget* widget = ui::FindWidget(engine_, id);
    return widget && widget->IsVisibleInHierarchy();
  }
  std::string Shown(std::string_view id) {
    ui::Widget* widget = ui::FindWidget(engine_, id);
    return widget ? ui::WidgetText(*widget) : "<" + std::string(id) + " missing>";
  }

  Links links{"https://manifesto.example/", "https://manifesto.example/help", ""};
  Engine& engine() { return engine_; }
  Preferences& preferences() { return engine_.preferences(); }
  MyGameManager& manager() { return *MyGameManager::Instance(); }
  MainMenuUI& menu() { return *menu_; }

 private:
  void WriteTexts() {
    std::filesystem::create_directories(textsDir_ / "i18n");
    std::ofstream(textsDir_ / "i18n" / "languages.json")
        << R"([{"code": "en", "name": "English"}, {"code": "ru", "name": "Русский"}])";
    std::ofstream(textsDir_ / "i18n" / "en.json") << R"({
      "Game/Title": "Manifesto", "Menu/Play": "Play", "Menu/Continue": "Continue", "Ideologies/Capitalism": "Capitalism",
      "LOW": "Easy", "Menu/CompletedText": "{[PREV_IDEOLOGY_NAME]} won on {[PREV_DIFFICULT]}"
    })";
    std::ofstream(textsDir_ / "i18n" / "ru.json") << R"({
      "Game/Title": "Манифест", "Menu/Play": "Играть", "Menu/Continue": "Продолжить", "Ideologies/Capitalism": "Капитализм",
      "LOW": "Лёгкая", "Menu/CompletedText": "{[PREV_IDEOLOGY_NAME]}: победа, {[PREV_DIFFICULT]}"
    })";
  }

  // The process id keeps test executables that run side by side apart: their addresses may match.
  std::filesystem::path textsDir_ =
      std::filesystem::temp_directory_path() /
      ("menu_texts_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  NullRenderer renderer_;
  DrawnTestEngine engine_{renderer_};
  MainMenuUI* menu_ = nullptr;
};

}  // namespace manifesto
