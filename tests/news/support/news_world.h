// A level for news tests: the game manager from start-up, then the level, the calendar and a few
// nations, on a seeded engine with fixed 1/60 s frames and in-memory preferences. The catalogue
// is made by the test; after the first frame only what a test runs changes the world.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/freedom_mode_data.h"
#include "game/ideology_item.h"
#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "level/support/test_engine.h"
#include "level/time_manager.h"
#include "nations/nation.h"
#include "news/news_category.h"
#include "news/news_item.h"
#include "perks/perk_item.h"
#include "perks/perk_slot.h"
#include "platform/support/log_capture.h"

namespace manifesto {

struct WorldNation {
  NationId id = NationId::US;
  Continent continent = Continent::America;
  int population = 10'000'000;
  bool rich = false;
};

class NewsWorld;

struct NewsWorldSetup {
  IdeologyType ideology = IdeologyType::Communism;
  // Makes the ideology Freedom mode with these settings.
  std::optional<FreedomModeData> freedom{};
  bool tutorialDone = true;
  // Twelve nations, three per continent, so that a resolution news can still come with two complete.
  std::vector<WorldNation> nations{
      {NationId::US, Continent::America}, {NationId::CA, Continent::America}, {NationId::BR, Continent::America},
      {NationId::UK, Continent::Europe},  {NationId::FR, Continent::Europe},  {NationId::GR, Continent::Europe},
      {NationId::CH, Continent::Asia},    {NationId::IN, Continent::Asia},    {NationId::JP, Continent::Asia},
      {NationId::NG, Continent::Africa},  {NationId::SA, Continent::Africa},  {NationId::EA, Continent::Africa}};
  // Slots of the perk tree, one per perk id, none bought; each perk's effect raises community by 0.1.
  std::vector<int> perks{};
  // Runs before the level scene loads: stored values, and records the level starts with.
  std::function<void(NewsWorld&)> beforeLoad{};
};

class NewsWorld {
 public:
  explicit NewsWorld(NewsWorldSetup setup = {});

  Engine& engine() { return engine_; }
  Preferences& preferences() { return engine_.preferences(); }
  MyGameManager& game() { return *game_; }
  LevelManager& level() { return *level_; }
  TimeManager& calendar() { return *TimeManager::Instance(); }
  Nation& nation(NationId id);
  // The slot carrying this perk; fails the test when there is none.
  PerkSlot& slot(int perkId);
  const NewsCategory& category(NewsCategory::Category category) const;

  // A record of the catalogue, appended to the level's list (also before the level loads).
  NewsItem& AddNews(int id, NewsCategory::Category category = NewsCategory::Category::Technologies);
  // Parses a rule and appends it to the record.
  static void AddRule(NewsItem& news, RuleName name, std::string params);

  // Infects the nation with this many followers, completes it when they are all of its people,
  // and recounts the world.
  void Follow(NationId id, int followers);
  // Sets the calendar to this date and day count.
  void SetDate(int day, int month, int year, int daysFromStart);

  void Frames(int count);
  bool RunUntil(const std::function<bool()>& done, int maxFrames);

  const LogCapture& log() const { return *log_; }

 private:
  TestEngine engine_;
  std::unique_ptr<LogCapture> log_ = std::make_unique<LogCapture>();
  MyGameManager* game_ = nullptr;
  LevelManager* level_ = nullptr;
  std::deque<NewsCategory> categories_;
  std::deque<NewsItem> news_;
  std::deque<PerkItem> perks_;
};

}  // namespace manifesto
