// Hands the game's running level to a bot, as manifesto-sim does, for automation scripts: the bot
// acts on every frame until the level ends or another scene replaces it, after playing through
// the tutorial when one shows.
#pragma once

#include <memory>
#include <string_view>

#include "app/bots/level_bot.h"
#include "app/bots/tutorial_player.h"
#include "app/scenes/level_scene.h"
#include "platform/event.h"

namespace manifesto {

class Engine;
class LevelManager;

class BotPlayer {
 public:
  // Hands the running level to a new bot of that name (one of LevelBotNames); false while no
  // level is running, a scene may still be loading.
  bool Attach(Engine& engine, const LevelSceneObjects& shown, std::string_view botName);
  // Called before every frame, after the frame's input snapshot began.
  void Act(Engine& engine, const LevelSceneObjects& shown);
  bool Playing() const { return bot_ != nullptr; }

 private:
  bool InLevel(Engine& engine, const LevelSceneObjects& shown) const;
  void Stop();

  std::unique_ptr<LevelBot> bot_;
  TutorialPlayer tutorial_;
  LevelManager* level_ = nullptr;
  Subscription endSubscription_;
  // Set by the level's end, which may come in the middle of the bot's own move.
  bool ended_ = false;
};

}  // namespace manifesto
