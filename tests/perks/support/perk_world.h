// A level for perk tests: the game manager from start-up, then the level, the calendar, the pools,
// a small world of nations in a row, a news catalogue and the perk tree of a PerkContent (a tree
// the test writes, or the shipped one), on a seeded engine with fixed 1/60 s frames and in-memory
// preferences.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/freedom_mode_data.h"
#include "game/ideology_item.h"
#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "level/support/test_engine.h"
#include "nations/nation.h"
#include "news/news_category.h"
#include "news/news_item.h"
#include "perks/perk_content.h"
#include "perks/perk_slot.h"
#include "perks/perks_view.h"
#include "platform/support/log_capture.h"

namespace manifesto {

// A perk tree written by a test: records placed in the tree of one ideology or several.
class TestTree {
 public:
  TestTree();

  // A record with a 12-entry effect, category Propaganda and price 10, in no tree yet.
  PerkItem& Add(int id);
  // Places the perk in a new cell of the ideology's tree (a classic ideology's main or, with
  // `part` "additional" or "war", another part; the shared tree for the other four).
  PerkItem& Place(PerkItem& perk, IdeologyType ideology, const std::string& part = "main");
  // Add and Place.
  PerkItem& Perk(int id, IdeologyType ideology = IdeologyType::Communism);

  const PerkCategory* Category(PerkCategory::Category category) const {
    return &content.categories[static_cast<std::size_t>(category)];
  }

  PerkContent content;

 private:
  PerkTreePart& PartOf(IdeologyType ideology, const std::string& part);
};

struct PerkWorldNation {
  NationId id = NationId::US;
  int population = 1000;
  bool rich = false;
  Continent continent = Continent::America;
  int votes = 2;
};

struct PerkWorldSetup {
  IdeologyType ideology = IdeologyType::Communism;
  std::optional<FreedomModeData> freedom{};
  bool tutorialDone = true;
  // Writes stored values before the level is created ("ResumeGame" and the rest).
  std::function<void(Preferences&)> stored{};
  std::vector<PerkWorldNation> nations{{NationId::US}, {NationId::CA}, {NationId::ME}};
  // The tree; must outlive the world. The shipped trees when null.
  PerkContent* perks = nullptr;
  // News of category Technologies with these ids, besides the war announcements and follow-ups.
  std::vector<int> newsIds{};
};

class PerkWorld {
 public:
  static constexpr const char* kNationsTag = "Nation";
  static constexpr const char* kPerksTag = "Perk";
  static constexpr int kTapLayer = 3;

  explicit PerkWorld(PerkWorldSetup setup = {});

  Engine& engine() { return engine_; }
  MyGameManager& game() { return *game_; }
  LevelManager& level() { return *level_; }
  PerksView& view() { return *PerksView::Instance(); }
  Nation& nation(NationId id);
  // The level's slot carrying the perk; fails the test when there is none.
  PerkSlot& slot(int perkId);
  NewsItem& news(int id);
  Preferences& preferences() { return engine_.preferences(); }

  void Frames(int count);
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);

  const LogCapture& log() const { return *log_; }

 private:
  // Declared before the engine: the scene's objects point at them until the engine is gone.
  std::unique_ptr<PerkContent> shipped_;
  NewsCategory category_;
  std::deque<NewsItem> news_;
  TestEngine engine_;
  std::unique_ptr<LogCapture> log_ = std::make_unique<LogCapture>();
  MyGameManager* game_ = nullptr;
  LevelManager* level_ = nullptr;
};

// The perk records and trees under content/perks/; the test fails on any loading error.
PerkContent ShippedPerks();

}  // namespace manifesto
