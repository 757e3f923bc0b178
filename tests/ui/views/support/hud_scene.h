// A level scene with three nations, the calendar and the HUD as the level's builder adds it (and
// the perk chart when asked), on a seeded engine with fixed frames
// drawn into a null renderer of a chosen size; past the tutorial, under a chosen ideology.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "app/scenes/level_screens.h"
#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "nations/nation.h"
#include "news/news_category.h"
#include "news/news_item.h"
#include "news/released_news_data.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input_state.h"
#include "platform/null_renderer.h"
#include "perks/perk_category.h"
#include "perks/perk_item.h"
#include "support/startup_scenes.h"
#include "support/test_engine.h"
#include "ui/views/charts/perk_chart_ui.h"
#include "ui/views/hud/level_ui.h"
#include "ui/views/popups/popup_panels_ui.h"
#include "ui/views/support/scene_news.h"
#include "ui/views/support/small_perk_tree.h"

namespace manifesto {

struct HudSetup {
  IdeologyType ideology = IdeologyType::Communism;
  Vector2 window{1280, 720};
  // A tree of the ideology (Communism or Imperialism): the first two perks in the main part, the
  // third in the additional one.
  bool perkTree = false;
  std::array<int, 3> perkIds{1001, 1002, 1003};
  // The perk view's popularity chart over the HUD.
  bool perkChart = false;
};

class HudScene {
 public:
  static constexpr const char* kNationsTag = "Nation";
  static constexpr float kFirstNationLeft = 400;
  static constexpr float kNationSide = 120;
  // Without a map camera the level reads the pointer in map units, which are window pixels here.
  static constexpr Vector2 CenterOf(std::size_t index) {
    return {kFirstNationLeft + kNationSide * (static_cast<float>(index) + 0.5f), 360};
  }

  explicit HudScene(HudSetup setup = {}) : renderer_(setup.window) {
    RegisterStartupScenes(engine_, true);
    engine_.scenes().Register(kLevelScene, [this, setup](SceneBuild& build) {
      build.Create<TimeManager>();
      level_ = &build.Create<LevelManager>();
      level_->newsItems.push_back(&news_.news);
      level_->nationsTag = kNationsTag;
      level_->clickableMask = 1;
      const NationId ids[] = {NationId::US, NationId::CA, NationId::ME};
      float left = kFirstNationLeft;
      for (NationId id : ids) {
        Nation& nation = build.Create<Nation>();
        NationItem item;
        item.id = id;
        item.name = "Nations/Nation_" + std::string(NationIdName(id));
        item.population = 1000;
        item.languages = {NationLanguage::EN, NationLanguage::FR};
        item.etatism = id == NationId::US;
        item.rich = id != NationId::ME;
        nation.SetContent(item);
        // Squares side by side across the middle of the screen, where no HUD widget lies.
        nation.tapShape = {{left, 300}, {left + kNationSide, 300}, {left + kNationSide, 420}, {left, 420}};
        nation.tapTag = kNationsTag;
        left += kNationSide;
        level_->nations.push_back(&nation);
      }
      if (setup.perkTree) BuildPerkTree(build, setup);
      hud_ = &AddHud(build, *level_, nullptr);
      if (setup.perkChart) chart_ = &AddPerkChart(build, *level_, *hud_);
    });
    engine_.scenes().LoadScene(kStartupScene);
    for (int frame = 0; frame < 600 && engine_.scenes().ActiveSceneIndex() != kMenuScene; ++frame) Frame();
    Write(engine_.preferences(), keys::Tutorial, 1);
    MyGameManager::Instance()->SelectIdeology(setup.ideology);
    MyGameManager::Instance()->SetIdeologyCustomName("The Movement");
    engine_.scenes().LoadScene(kLevelScene);
    Frame();
    Frame();
  }

  void Frame(const std::function<void(InputState&)>& events = {}) { engine_.Frame(events); }
  // Until a panel the level opened by itself takes taps and keys.
  void PassInputGuard() { engine_.RunFor(PopupPanelsUI::kInputGuardSeconds); }
  void Tap(Vector2 at) { engine_.Tap(at); }
  void Press(Key key) { engine_.Press(key); }

  // A released news of the test catalogue dated on `day`.
  void ReleaseNews(int day, int newsId = 7) {
    ReleasedNewsEntry entry;
    entry.newsId = newsId;
    entry.day = day;
    entry.month = 3;
    entry.year = 2024;
    level_->newsAdded.Raise(entry, &news_.news);
  }

  PerkItem& perk(std::size_t index) { return perks_[index]; }

  Engine& engine() { return engine_; }
  NullRenderer& renderer() { return renderer_; }
  LevelManager& level() { return *level_; }
  LevelUI& hud() { return *hud_; }
  PerkChartUI& chart() { return *chart_; }
  Nation& nation(std::size_t index) { return *level_->nations[index]; }

 private:

  void BuildPerkTree(SceneBuild& build, const HudSetup& setup) {
    perkCategory_.accessibleColor = {0.2f, 0.7f, 0.3f, 1};
    perkCategory_.inaccessibleColor = {0.3f, 0.3f, 0.3f, 1};
    perkCategory_.purchsedColor = {0.9f, 0.8f, 0.2f, 1};
    for (std::size_t i = 0; i < perks_.size(); ++i) {
      PerkItem& item = perks_[i];
      item.id = setup.perkIds[i];
      item.price = 30;
      item.icon = 0xf0e7;
      item.category = &perkCategory_;
    }
    BuildSmallPerkTree(build, perkTree_, setup.ideology, perks_, 2);
  }

  NullRenderer renderer_;
  PerkCategory perkCategory_;
  std::array<PerkItem, 3> perks_;
  PerkContent perkTree_;
  SceneNews news_;
  DrawnTestEngine engine_{renderer_};
  LevelManager* level_ = nullptr;
  LevelUI* hud_ = nullptr;
  PerkChartUI* chart_ = nullptr;
};

}  // namespace manifesto
