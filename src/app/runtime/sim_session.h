// A headless level for manifesto-sim and its benchmark: the engine with the fixed frame step and
// no drawing, the game's scenes from the content folder, the menu's way into the level, and the
// bot that plays it frame by frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/bots/level_bot.h"
#include "app/scenes/level_scene.h"
#include "app/runtime/sim_options.h"
#include "game/content_errors.h"
#include "game/game_content.h"
#include "platform/engine.h"
#include "platform/localization.h"

namespace manifesto {

class LevelManager;
class TimeManager;

class SimSession {
 public:
  // Opens the store, starts the game, and enters the level as the menu would: the stored level
  // with --resume, otherwise a new one after abandoning whatever was stored. Null with `error`
  // set when there is no store or the scenes do not lead to a level.
  static std::unique_ptr<SimSession> Start(const SimOptions& options, std::uint64_t seed, std::string& error);
  // The map a content check has read, for every later level of this process.
  static void ShareWorldMap(const std::string& contentDir, WorldMap map);
  // The texts a content check has read, likewise.
  static void ShareTexts(const std::string& contentDir, Localization texts);
  ~SimSession();
  SimSession(const SimSession&) = delete;
  SimSession& operator=(const SimSession&) = delete;

  // One frame: a fresh input snapshot, the bot's move, the engine's frame.
  void Step();

  Engine& engine() { return *engine_; }
  LevelManager& level() { return *level_; }
  const TimeManager& calendar() const { return *calendar_; }
  const LevelBot& bot() const { return *bot_; }
  // Set by the level's end event: true for a victory.
  const std::optional<bool>& Outcome() const { return outcome_; }
  std::int64_t Score() const { return score_; }
  // The level scene is still the one the session entered.
  bool InLevel() const;

 private:
  SimSession() = default;
  bool EnterLevel(const SimOptions& options, std::string& error);

  // Declared before the engine: the scenes refer to the content until the engine is gone.
  GameContent content_;
  ContentErrors contentErrors_;
  LevelSceneObjects shownLevel_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<LevelBot> bot_;
  LevelManager* level_ = nullptr;
  TimeManager* calendar_ = nullptr;
  Subscription ended_;
  std::optional<bool> outcome_;
  std::int64_t score_ = 0;
};

}  // namespace manifesto
