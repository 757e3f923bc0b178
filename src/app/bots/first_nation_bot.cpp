#include "app/bots/first_nation_bot.h"

#include <string>

#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "nations/nation_id.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace manifesto {

namespace {

// A player gives up on a map that ignores every tap; so does the bot, and the run times out.
constexpr int kMaxTaps = 30;

bool StartsInPower() {
  const MyGameManager* game = MyGameManager::Instance();
  return game && game->Rules().startsInPower;
}

// A new level runs from the first tap on a nation; one that starts in power has no first nation.
bool WaitsForFirstNation(const LevelManager& level) { return !level.ResumeGame() && !StartsInPower(); }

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
  // Before the tutorial is done only its nation takes a tap, so a player's first level starts there.
  const bool tutorialDone = ReadInt(engine.preferences(), keys::Tutorial) != 0;
  const Nation* nation = tutorialDone ? ChooseFirstNation(level) : level.GetNationById(NationId::US);
  if (!nation || !tap_.Aim(engine, level, *nation)) {
    taps_ = kMaxTaps;
    return;
  }
  if (++taps_ == kMaxTaps) LogError(std::string(Name()) + " bot: the level ignored every tap on its first nation");
  tap_.Feed(engine.input());
}

}  // namespace manifesto
