// A level scene with one nation, a perk tree of three slots, the HUD and the popups, on a seeded
// engine with fixed frames and a small set of texts; past the tutorial, under a chosen ideology.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "game/ideology_rules.h"
#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "nations/nation.h"
#include "news/news_category.h"
#include "news/news_item.h"
#include "perks/hex_grid.h"
#include "perks/perk_category.h"
#include "perks/perk_item.h"
#include "perks/perk_slot.h"
#include "perks/perks_view.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input_state.h"
#include "platform/null_renderer.h"
#include "support/startup_scenes.h"
#include "support/test_engine.h"
#include "ui/views/hud/level_ui.h"
#include "ui/views/popups/popup_panels_ui.h"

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
    category_.category = NewsCategory::Category::Technologies;
    category_.name = "NewsCategory/Technologies";
    category_.icon = 0xf0eb;
    category_.panelSprite = {0.2f, 0.4f, 0.8f, 1};
    news_.id = 7;
    news_.category = &category_;
    news_.descTerm = "News/Desc_7";
    RegisterStartupScenes(engine_, true);
    engine_.scenes().Register(kLevelScene, [this, setup](SceneBuild& build) {
      build.Create<TimeManager>();
      level_ = &build.Create<LevelManager>();
      level_->newsItems.push_back(&news_);
      Nation& nation = build.Create<Nation>();
      NationItem item;
      item.id = NationId::US;
      item.name = "Nations/Nation_US";
      item.population = 1000;
      nation.SetContent(item);
      nation.tapShape = {{400, 300}, {520, 300}, {520, 420}, {400, 420}};
      level_->nations.push_back(&nation);
      BuildPerkTree(build, setup.ideology);
      build.Create<LevelUI>();
      popups_ = &build.Create<PopupPanelsUI>();
    });
    engine_.scenes().LoadScene(kStartupScene);
    for (int frame = 0; frame < 600 && engine_.scenes().ActiveSceneIndex() != kMenuScene; ++frame) Frame();
    Write(engine_.preferences(), keys::Tutorial, setup.tutorial);
    MyGameManager::Instance()->SelectIdeology(setup.ideology);
    engine_.scenes().LoadScene(kLevelScene);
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
  NewsItem& news() { return news_; }
  NewsCategory& newsCategory() { return category_; }
  Engine& engine() { return engine_; }
  LevelManager& level() { return *level_; }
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

  // Each classic ideology's slots hang in its own branch, the others' in a shared one.
  static PerkTreeNode& SlotsParent(PerksView& view, IdeologyType ideology) {
    if (!RulesOf(ideology).ownPerkBranch) return *(view._othersParent = &view.AddNode("Others"));
    PerkTreeNode** branch = &view._communismParent;
    PerkTreeNode** main = &view._communismMainParent;
    if (ideology == IdeologyType::Imperialism) {
      branch = &view._imperialismParent;
      main = &view._imperialismMainParent;
    } else if (ideology == IdeologyType::Ecologism) {
      branch = &view._ecologismParent;
      main = &view._ecologismMainParent;
    } else if (ideology != IdeologyType::Communism) {
      ADD_FAILURE() << "the scene has no perk branch of its own for this ideology";
    }
    *branch = &view.AddNode("Branch", view._newParent);
    *main = &view.AddNode("Main", *branch);
    return **main;
  }

  void BuildPerkTree(SceneBuild& build, IdeologyType ideology) {
    perkCategory_.accessibleColor = {0.2f, 0.7f, 0.3f, 1};
    perkCategory_.inaccessibleColor = {0.3f, 0.3f, 0.3f, 1};
    perkCategory_.glowColor = {0.9f, 0.9f, 0.4f, 1};
    PerksView& view = build.Create<PerksView>();
    view._newParent = &view.AddNode("_newParent");
    PerkTreeNode& main = SlotsParent(view, ideology);
    for (std::size_t i = 0; i < perks_.size(); ++i) {
      PerkItem& item = perks_[i];
      item.id = kPerkIds[i];
      item.price = 30;
      item.icon = 0xf0e7;
      item.category = &perkCategory_;
      PerkSlot& slot = build.Create<PerkSlot>();
      slot.perkData[static_cast<std::size_t>(ideology)] = &item;
      slot.position = HexCellPosition(static_cast<int>(i), 0, {1.2f, 1.04f});
      main.AddSlot(slot);
      slots_[i] = &slot;
    }
  }

  // The process id keeps test executables that run side by side apart: their addresses may match.
  std::filesystem::path textsDir_ =
      std::filesystem::temp_directory_path() /
      ("popup_texts_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  NullRenderer renderer_;
  PerkCategory perkCategory_;
  std::array<PerkItem, 3> perks_;
  std::array<PerkSlot*, 3> slots_{};
  NewsCategory category_;
  NewsItem news_;
  DrawnTestEngine engine_{renderer_};
  LevelManager* level_ = nullptr;
  PopupPanelsUI* popups_ = nullptr;
};

}  // namespace manifesto
