// The part every bot shares: while a new level waits for its first nation, tap the nation the
// bot prefers; afterwards leave the level to the bot's own play.
#pragma once

#include "app/bots/level_bot.h"
#include "app/bots/nation_tap.h"

namespace manifesto {

class Nation;

class FirstNationBot : public LevelBot {
 public:
  void Act(Engine& engine, LevelManager& level) final;

 protected:
  virtual const Nation* ChooseFirstNation(const LevelManager& level) const = 0;
  // Every frame once the level runs.
  virtual void Play(Engine& engine, LevelManager& level) = 0;

 private:
  NationTap tap_;
  int taps_ = 0;
};

}  // namespace manifesto
