/*
 * Binds a newly made bot to the running level and gives it its move each frame. Attach first drops
 * any earlier bot; Act drops the current one once its level has ended or been replaced.
 */
#include "app/bots/bot_player.h"

#include "app/bots/level_bots.h"
#include "app/bots/pausing_panels.h"
#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "platform/engine.h"

namespace manifesto {

bool BotPlayer::InLevel(Engine& engine) const {
  return engine.scenes().ActiveSceneIndex() == kLevelScene && !engine.scenes().IsLoading() &&
         engine.Instance<LevelManager>() == level_;
}

bool BotPlayer::Attach(Engine& engine, std::string_view botName) {
  Stop();
  level_ = engine.Instance<LevelManager>();
  if (!level_ || !InLevel(engine)) {
    level_ = nullptr;
    return false;
  }
  bot_ = MakeLevelBot(botName);
  if (!bot_) {
    level_ = nullptr;
    return false;
  }
  ended_ = false;
  // The callback only sets a flag; destroying the bot here could happen inside its own Act.
  endSubscription_ = level_->endGameCallback.AddScoped([this](bool, std::int64_t) { ended_ = true; });
  return true;
}

void BotPlayer::Act(Engine& engine) {
  if (!bot_) return;
  if (ended_ || !InLevel(engine)) {
    Stop();
    return;
  }
  // Closing a panel uses up the frame.
  if (ClosePausingPanel(engine)) return;
  bot_->Act(engine, *level_);
}

void BotPlayer::Stop() {
  bot_.reset();
  level_ = nullptr;
  endSubscription_.Reset();
}

}  // namespace manifesto
