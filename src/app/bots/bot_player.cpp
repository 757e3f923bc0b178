/*
 * Runs one bot on one level: Attach binds both, Act gives each frame to the tutorial, a pausing
 * panel or the bot, in that order, and Stop drops the binding once the level has ended or is no
 * longer shown.
 */
#include "app/bots/bot_player.h"

#include "app/bots/level_bots.h"
#include "app/bots/pausing_panels.h"
#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "platform/engine.h"

namespace manifesto {

bool BotPlayer::InLevel(Engine& engine, const LevelSceneObjects& shown) const {
  return engine.scenes().ActiveSceneIndex() == kLevelScene && !engine.scenes().IsLoading() && shown.level == level_;
}

bool BotPlayer::Attach(Engine& engine, const LevelSceneObjects& shown, std::string_view botName) {
  Stop();
  level_ = shown.level;
  // Null is tested first, since with no level shown InLevel would compare two equal null pointers.
  if (!level_ || !InLevel(engine, shown)) {
    level_ = nullptr;
    return false;
  }
  bot_ = MakeLevelBot(botName);
  if (!bot_) {
    level_ = nullptr;
    return false;
  }
  ended_ = false;
  // Only sets a flag: destroying the bot here could pull it from under its own Act.
  endSubscription_ = level_->endGameCallback.AddScoped([this](bool, std::int64_t) { ended_ = true; });
  return true;
}

void BotPlayer::Act(Engine& engine, const LevelSceneObjects& shown) {
  if (!bot_) return;
  if (ended_ || !InLevel(engine, shown)) {
    Stop();
    return;
  }
  // A tutorial on screen (only with --tutorial) is played through first, by its own targets.
  if (tutorial_.Act(engine)) return;
  if (ClosePausingPanel(engine, shown.popups)) return;
  bot_->Act(engine, *level_);
}

void BotPlayer::Stop() {
  bot_.reset();
  level_ = nullptr;
  endSubscription_.Reset();
}

}  // namespace manifesto
