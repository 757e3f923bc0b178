// A level for the game's tests: the game manager from start-up, then the level, the calendar,
// optionally the pools, the perk slots or a perk tree, a news catalogue and nations laid out in
// rows, on a seeded engine with fixed 1/60 s frames and in-memory preferences. Each suite picks
// the parts it needs; taps go through the input snapshot as a player's do.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/freedom_mode_data.h"
#include "game/ideology_item.h"
#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "level/user_score_store.h"
#include "nations/marker_animation.h"
#include "nations/marker_collider.h"
#include "nations/nation.h"
#include "nations/nation_data.h"
#include "nations/nation_item.h"
#include "nations/pools_manager.h"
#include "news/news_category.h"
#include "news/news_item.h"
#include "news/rule.h"
#include "perks/perk_content.h"
#include "perks/perk_item.h"
#include "perks/perk_slot.h"
#include "perks/perks_view.h"
#include "platform/support/log_capture.h"
#include "support/test_engine.h"

namespace manifesto {

class LevelFixture;

// A plain record for a small world: poor, not statist, speaking English, in colours that tell
// the stages apart (the start colour is half transparent).
NationItem TestNation(NationId id, int population = 1000, std::vector<NationId> neighbors = {}, int votes = 2);
inline constexpr Color kTestDefaultColor{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color kTestStartColor{1, 1, 1, 0.5f};
inline constexpr Color kTestEndColor{1, 0, 0, 1};
inline constexpr Color kTestEcologismColor{0, 1, 0, 1};
inline constexpr Color kTestExterminatedColor{0, 0, 0, 1};

// The 35 authored nations, for tests that change a few of them.
std::vector<NationItem> AuthoredNations();
// Twelve nations of ten million people, three per continent, so that a news that needs a whole
// continent can still come with two nations complete.
std::vector<NationItem> ContinentNations();

// What the pools' templates look like, and a wrapper that can watch each template by its kind
// ("completed", "resistance", "info", "infected", "explosion").
struct PoolLooks {
  SpriteLook look{};
  MarkerAnimation animation{};
  MarkerColliderSettings collider{.tag = "Marker", .layer = 3};
  std::vector<SoundId> explosionSounds{};
  std::function<PoolsManager::Template(const char* kind, PoolsManager::Template)> wrap{};
};
void InstallTemplates(PoolsManager& pools, const PoolLooks& looks = {});

// Keeps every score the level sends.
class RecordingScoreStore final : public UserScoreStore {
 public:
  struct Sent {
    std::int64_t score;
    IdeologyType ideology;
    std::string name;
  };
  void AddUserScore(std::int64_t score, IdeologyType ideology, const std::string& ideologyCustomName) override {
    sent.push_back({score, ideology, ideologyCustomName});
  }
  std::vector<Sent> sent;
};

struct LevelFixtureSetup {
  // What has run when the fixture is made: the level just loaded; its first frame (every start
  // step); or the first frame, after which the level's and the nations' routines are stopped so
  // that only what a test runs changes the world.
  enum class Start { Loaded, FirstFrame, Still };

  IdeologyType ideology = IdeologyType::Communism;
  GameDifficult difficult = GameDifficult::Easy;
  // Makes the ideology Freedom mode with these settings.
  std::optional<FreedomModeData> freedom{};
  bool tutorialDone = true;
  // Writes stored values before the level is created ("ResumeGame" and the rest).
  std::function<void(Preferences&)> stored{};
  // Records and raw texts stored under their keys before the level is created; any makes it a
  // resumed level.
  std::vector<std::pair<NationId, NationData>> storedNations{};
  std::vector<std::pair<std::string, std::string>> storedStrings{};
  std::vector<NationItem> nations{TestNation(NationId::US), TestNation(NationId::CA), TestNation(NationId::ME)};
  // Runs on each nation after the builder has set it up, before the scene is created.
  std::function<void(Nation&)> configureNation{};
  // Pools with plain templates, the nations drawing their markers and clouds from them. Without
  // them markers are skipped and infection clouds arrive at once.
  bool pools = true;
  // Slots without a tree, one per perk id, none bought; each perk's effect raises community by 0.1.
  // The level takes them as its slots after the first frame, so they need a start past Loaded.
  std::vector<int> perkSlots{};
  // The perk tree built into the level; must outlive the fixture. None when null.
  const PerkContent* perks = nullptr;
  // The catalogue: news with these ids, in this order, of category Technologies.
  std::vector<int> newsIds{};
  // Announcement news: the five reaction warnings 901 to 905 (Pacifism's 911 to 915), the
  // propaganda threshold 921 and the appeal thresholds 922 and 923.
  bool announcements = true;
  // Runs at the end of the level's builder: more objects of the level scene (its tutorial).
  std::function<void(SceneBuild&, LevelManager&)> addToScene{};
  // Runs before the level scene loads, after the stored values: records the level starts with.
  std::function<void(LevelFixture&)> beforeLoad{};
  Start start = Start::Loaded;
};

class LevelFixture {
 public:
  using Start = LevelFixtureSetup::Start;
  static constexpr const char* kNationsTag = "Nation";
  static constexpr const char* kMarkerTag = "Marker";
  static constexpr const char* kPerksTag = "Perk";
  static constexpr int kTapLayer = 3;
  static constexpr float kTapSide = 1;

  explicit LevelFixture(LevelFixtureSetup setup = {});
  LevelFixture(const LevelFixture&) = delete;
  LevelFixture& operator=(const LevelFixture&) = delete;

  // Where the builder puts the nation of this index, in rows of seven.
  static Vector2 CenterOf(std::size_t index);

  Engine& engine() { return engine_; }
  Preferences& preferences() { return engine_.preferences(); }
  MyGameManager& game() { return *game_; }
  LevelManager& level() { return *level_; }
  TimeManager& calendar() { return *TimeManager::Instance(); }
  PerksView& view() { return *PerksView::Instance(); }
  const std::vector<Nation*>& nations() const { return level_->nations; }
  // The nation with this id; fails the test when the level has none.
  Nation& nation(NationId id);
  // The level's slot carrying the perk; fails the test when there is none.
  PerkSlot& slot(int perkId);
  // The catalogue record with this id, also after the level dropped it from its list.
  NewsItem& news(int id);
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

  // Fixed frames; each begins a fresh input snapshot.
  void Frames(int count);
  // Runs frames until `done` holds, at most `maxFrames`; false when it never did.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
  // Runs frames until the nation's next tick (its next followersChanged).
  bool RunUntilTick(Nation& nation, int maxFrames = 240);
  // Runs the first frame (every start step), then stops the level object's own routines and lets
  // game time run at normal speed, so that only the nations change the world.
  void RunNationsOnly();
  // Presses at `at` and releases `holdFrames` frames later (at least one).
  void Tap(Vector2 at, int holdFrames = 1);

  // The text stored under the nation's key, and the record it reads as.
  std::string StoredJson(NationId id);
  NationData StoredData(NationId id);

  // Every line logged since the fixture was made, the level's creation included.
  const LogCapture& log() const { return log_; }

  RecordingScoreStore scores;

 private:
  void RegisterScenes(const LevelFixtureSetup& setup);
  void BuildLevel(SceneBuild& build, const LevelFixtureSetup& setup);
  void EnterLevel(const LevelFixtureSetup& setup);
  void RunStart(const LevelFixtureSetup& setup);

  // Declared before the engine: the scene's objects point at them until the engine is gone.
  std::deque<NewsCategory> categories_;
  std::deque<NewsItem> news_;
  std::deque<NewsItem> announcements_;
  std::deque<PerkItem> perks_;
  TestEngine engine_;
  LogCapture log_;
  MyGameManager* game_ = nullptr;
  LevelManager* level_ = nullptr;
};

}  // namespace manifesto
