// A level for the level's own tests: the game manager from start-up, then the level, the calendar,
// the pools with cloud and marker templates and a small world of nations in a row, on a seeded
// engine with fixed 1/60 s frames and in-memory preferences. Taps go through the input snapshot.
#pragma once

#include <cstdint>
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
#include "level/time_manager.h"
#include "level/user_score_store.h"
#include "nations/nation.h"
#include "nations/nation_item.h"
#include "nations/pools_manager.h"
#include "news/news_category.h"
#include "news/news_item.h"
#include "platform/support/log_capture.h"

namespace manifesto {

struct WorldNation {
  NationId id = NationId::US;
  int population = 1000;
  std::vector<NationId> neighbors{};
  int votes = 2;
};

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

struct LevelSetup {
  IdeologyType ideology = IdeologyType::Communism;
  GameDifficult difficult = GameDifficult::Easy;
  // Makes the ideology Freedom mode with these settings.
  std::optional<FreedomModeData> freedom{};
  bool tutorialDone = true;
  // Writes stored values before the level is created ("ResumeGame" and the rest).
  std::function<void(Preferences&)> stored{};
  std::vector<WorldNation> nations{{NationId::US}, {NationId::CA}, {NationId::ME}};
  // The catalogue: news with these ids, in this order, of category Technologies.
  std::vector<int> newsIds{};
  // Announcement news: the five reaction warnings 901 to 905 (Pacifism's 911 to 915), the
  // propaganda threshold 921 and the appeal thresholds 922 and 923.
  bool announcements = true;
};

class LevelWorld {
 public:
  static constexpr const char* kNationsTag = "Nation";
  static constexpr const char* kMarkerTag = "Marker";
  static constexpr const char* kPerksTag = "Perk";
  static constexpr int kTapLayer = 3;
  static constexpr float kTapSide = 1;

  explicit LevelWorld(LevelSetup setup = {});

  // Where the builder puts the nation of this index.
  static Vector2 CenterOf(std::size_t index);

  Engine& engine() { return engine_; }
  MyGameManager& game() { return *game_; }
  LevelManager& level() { return *level_; }
  TimeManager& calendar() { return *TimeManager::Instance(); }
  Nation& nation(NationId id);
  // The catalogue record with this id, also after the level dropped it from its list.
  NewsItem& news(int id);

  // Fixed frames; each begins a fresh input snapshot.
  void Frames(int count);
  // Runs frames until `done` holds, at most `maxFrames`; false when it never did.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
  // Presses at `at` and releases `holdFrames` frames later (at least one).
  void Tap(Vector2 at, int holdFrames = 1);

  // Lines logged from the world's creation on.
  const LogCapture& log() const { return *log_; }

  RecordingScoreStore scores;

 private:
  TestEngine engine_;
  std::unique_ptr<LogCapture> log_ = std::make_unique<LogCapture>();
  MyGameManager* game_ = nullptr;
  LevelManager* level_ = nullptr;
  NewsCategory technologies_;
  std::deque<NewsItem> news_;
};

}  // namespace manifesto
