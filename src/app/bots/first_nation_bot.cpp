#include "app/bots/first_nation_bot.h"

#include <string>

#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace manifesto {

namespace {

// A player gives up on a map that ignores every tap; so does the bot, and the run times out.
constexpr int kMaxTaps = 30;

// A new level runs from the first tap on a nation; a Militarism level picks its own.
bool WaitsForFirstNation(const LevelManager& level) {
  const MyGameManager* game = MyGameManager::Instance();
  return !level.ResumeGame && !(game && game->IsMilitarism());
}

}  // namespace

void FirstNationBot::Act(Engine& engine, LevelManager& level) {
  if (tap_.Active()) {
    tap_.Feed(engine.input());
    return;
  }
  if (!WaitsForFirstNation(level)) {
    Play(engine, level);
    return;
  }
  if (taps_ >= kMaxTaps) return;
  const Nation* nation = ChooseFirstNation(level);
  if (!nation || !tap_.Aim(engine, level, *nation)) {
    taps_ = kMaxTaps;
    return;
  }
  if (++taps_ == kMaxTaps) LogError(std::string(Name()) + " bot: the level ignored every tap on its first nation");
  tap_.Feed(engine.input());
}

}  // namespace manifesto
