// A level scene with one nation, a perk tree of three slots, the HUD and the popups as the level's
// builder adds them, on a seeded
// engine with fixed frames and a small set of texts; past the tutorial, under a chosen ideology.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/scenes/level_screens.h"
#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "nations/nation.h"
#include "news/news_category.h"
#include "news/news_item.h"
#include "perks/perk_category.h"
#include "perks/perk_item.h"
#include "perks/perk_slot.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input_state.h"
#include "platform/null_renderer.h"
#include "support/startup_scenes.h"
#include "support/test_engine.h"
#include "ui/views/hud/level_ui.h"
#include "ui/views/popups/popup_panels_ui.h"
#include "ui/views/support/scene_news.h"
#include "ui/views/support/small_perk_tree.h"

namespace manifesto {

struct PopupSetup {
  IdeologyType ideology = IdeologyType::Communism;
  // Closes the start information that a fresh level after the tutorial opens with.
  bool closeStartInfo = true;
  int tutorial = 1;
  Vector2 window{1280, 720};
};

class PopupScene {
 public:
  static constexpr std::array<int, 3> kPerkIds{1001, 1002, 1003};
  // Outside every panel, where only the dimmed background lies.
  static constexpr Vector2 kBackgroundPoint{640, 700};

  explicit PopupScene(PopupSetup setup = {}) : renderer_(setup.window) {
    WriteTexts();
    engine_.localization().Load(textsDir_.string());
    news_.category.name = "NewsCategory/Technologies";
    news_.category.icon = 0xf0eb;
    RegisterStartupScenes(engine_, true);
    engine_.scenes().Register(kLevelScene, [this, setup](SceneBuild& build) {
      build.Create<TimeManager>();
      level_ = &build.Create<LevelManager>();
      level_->newsItems.push_back(&news_.news);
      Nation& nation = build.Create<Nation>();
      NationItem item;
      item.id = NationId::US;
      item.name = "Nations/Nation_US";
      item.population = 1000;
      nation.SetContent(item);
      nation.tapShape = {{400, 300}, {520, 300}, {520, 420}, {400, 420}};
      level_->nations.push_back(&nation);
      BuildPerkTree(build, setup.ideology);
      hud_ = &AddHud(build, *level_, nullptr);
      popups_ = &AddPopups(build, *level_, *hud_);
    });
    engine_.scenes().LoadScene(kStartupScene);
    for (int frame = 0; frame < 600 && engine_.scenes().ActiveSceneIndex() != kMenuScene; ++frame) Frame();
    Write(engine_.preferences(), keys::Tutorial, setup.tutorial);
    MyGameManager::Instance()->SelectIdeology(setup.ideology);
    engine_.scenes().LoadScene(kLevelScene);
    const std::vector<PerkSlot*> slots = engine_.scenes().FindAll<PerkSlot>();
    std::copy_n(slots.begin(), std::min(slots.size(), slots_.size()), slots_.begin());
    Frame();
    Frame();
    if (setup.closeStartInfo && popups_->OpenedPanels().size() == 1) popups_->CloseStartInfoPanel();
  }

  ~PopupScene() { std::filesystem::remove_all(textsDir_); }

  void Frame(const std::function<void(InputState&)>& events = {}) { engine_.Frame(events); }
  // Until a panel the level opened by itself takes taps and keys.
  void PassInputGuard() { engine_.RunFor(PopupPanelsUI::kInputGuardSeconds); }
  void Tap(Vector2 at) { engine_.Tap(at); }

  PerkItem& perk(std::size_t index) { return perks_[index]; }
  PerkSlot& slot(std::size_t index) { return *slots_[index]; }
  PerkCategory& perkCategory() { return perkCategory_; }
  NewsItem& news() { return news_.news; }
  NewsCategory& newsCategory() { return news_.category; }
  Engine& engine() { return engine_; }
  LevelManager& level() { return *level_; }
  LevelUI& hud() { return *hud_; }
  PopupPanelsUI& popups() { return *popups_; }

 private:

  // The texts that decide which term a panel shows; every other term reads as itself.
  void WriteTexts() {
    std::filesystem::create_directories(textsDir_ / "i18n");
    std::ofstream(textsDir_ / "i18n" / "languages.json") << R"([{"code": "en", "name": "English"}])";
    std::ofstream(textsDir_ / "i18n" / "en.json") << R"({
      "News/Desc_7": "Seven in {[RANDOM_NATION]}",
      "News/News_8/Title": "Own title",
      "Nations/Nation_US": "United States",
      "Perks/Perk_1002_NAME": "Second",
      "Perks/Perk_1003_NAME": "Third",
      "PerkLocked/Desc2": "Excluded by {[LOCKED_PERK]}",
      "PerkLocked/Desc3": "Needs {[LOCKED_PERK]}"
    })";
  }

  // Each classic ideology's slots hang in the main part of its own branch, the others' in the
  // shared tree.
  void BuildPerkTree(SceneBuild& build, IdeologyType ideology) {
    perkCategory_.accessibleColor = {0.2f, 0.7f, 0.3f, 1};
    perkCategory_.inaccessibleColor = {0.3f, 0.3f, 0.3f, 1};
    perkCategory_.glowColor = {0.9f, 0.9f, 0.4f, 1};
    for (std::size_t i = 0; i < perks_.size(); ++i) {
      PerkItem& item = perks_[i];
      item.id = kPerkIds[i];
      item.price = 30;
      item.icon = 0xf0e7;
      item.category = &perkCategory_;
    }
    BuildSmallPerkTree(build, perkTree_, ideology, perks_, perks_.size());
  }

  // The process id keeps test executables that run side by side apart: their addresses may match.
  std::filesystem::path textsDir_ =
      std::filesystem::temp_directory_path() /
      ("popup_texts_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  NullRenderer renderer_;
  PerkCategory perkCategory_;
  std::array<PerkItem, 3> perks_;
  PerkContent perkTree_;
  std::array<PerkSlot*, 3> slots_{};
  SceneNews news_;
  DrawnTestEngine engine_{renderer_};
  LevelManager* level_ = nullptr;
  LevelUI* hud_ = nullptr;
  PopupPanelsUI* popups_ = nullptr;
};

}  // namespace manifesto
