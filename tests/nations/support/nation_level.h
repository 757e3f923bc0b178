// A level for nation tests: the game manager from start-up, then the level object, the calendar
// and the nations (those of content/nations.json unless a test gives its own), on a seeded
// engine with fixed 1/60 s frames and in-memory preferences.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/freedom_mode_data.h"
#include "game/ideology_item.h"
#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "level/support/test_engine.h"
#include "nations/nation.h"
#include "nations/nation_data.h"
#include "nations/nation_item.h"
#include "platform/support/log_capture.h"

namespace manifesto {

struct NationLevelSetup {
  IdeologyType ideology = IdeologyType::Communism;
  GameDifficult difficult = GameDifficult::Easy;
  // Makes the ideology Freedom mode with these settings.
  std::optional<FreedomModeData> freedom{};
  bool tutorialDone = true;
  // Records stored before the level is created; any makes it a resumed level.
  std::vector<std::pair<NationId, NationData>> storedNations{};
  // Raw texts stored under their keys before the level is created; any makes it a resumed level.
  std::vector<std::pair<std::string, std::string>> storedStrings{};
  // Replaces the authored nations, for small worlds with chosen numbers.
  std::optional<std::vector<NationItem>> nations{};
  // Runs on each nation after the builder has set it up, before the scene is created.
  std::function<void(Nation&)> configureNation{};
};

class NationLevel {
 public:
  static constexpr const char* kNationsTag = "Nation";
  static constexpr int kNationsLayer = 8;

  explicit NationLevel(NationLevelSetup setup = {});

  // Where the builder puts a nation, and the side of the square it can be tapped in.
  static Vector2 CenterOf(std::size_t index);
  static constexpr float kTapSide = 1;

  Engine& engine() { return engine_; }
  // Every line logged since the engine was made, the level's creation included.
  const LogCapture& log() const { return log_; }
  MyGameManager& game() { return *game_; }
  LevelManager& level() { return *level_; }
  const std::vector<Nation*>& nations() const { return level_->nations; }
  // The nation with this id; fails the test when the level has none.
  Nation& nation(NationId id);

  void Frames(int count);
  // Runs frames until `done` holds, at most `maxFrames`; false when it never did.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
  // The text stored under the nation's key, and the record it reads as.
  std::string StoredJson(NationId id);
  NationData StoredData(NationId id);

  // Runs frames until the nation's next tick (its next followersChanged).
  bool RunUntilTick(Nation& nation, int maxFrames = 240);

  // Runs the first frame (every start step), then stops the level object's own routines and lets
  // game time run at normal speed, so that only the nations change the world.
  void RunNationsOnly();

 private:
  TestEngine engine_;
  LogCapture log_;
  MyGameManager* game_ = nullptr;
  LevelManager* level_ = nullptr;
};

// The 35 authored nations, for tests that change a few of them.
std::vector<NationItem> AuthoredNations();

// A plain record for a small world: poor, not statist, speaking English, in colours that tell
// the stages apart (the start colour is half transparent).
NationItem TestNation(NationId id, int population, std::vector<NationId> neighbors = {}, int votes = 2);
inline constexpr Color kTestDefaultColor{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color kTestStartColor{1, 1, 1, 0.5f};
inline constexpr Color kTestEndColor{1, 0, 0, 1};
inline constexpr Color kTestEcologismColor{0, 1, 0, 1};
inline constexpr Color kTestExterminatedColor{0, 0, 0, 1};

}  // namespace manifesto
