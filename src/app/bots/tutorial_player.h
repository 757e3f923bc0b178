// A bot's way through the tutorial when a script asks to see it (`--tutorial`): each step as a
// player plays it, the continue button when it has one, else a short tap on what it highlights;
// a step with neither (the propaganda demonstration) is waited out.
#pragma once

#include "app/bots/nation_tap.h"

namespace manifesto {

class Engine;

class TutorialPlayer {
 public:
  // Real seconds a step is looked at before the bot acts, as a reader would.
  static constexpr double kReadingSeconds = 0.3;

  // True while a tutorial shows on screen, so that the bot's own move waits for its end.
  bool Act(Engine& engine);

 private:
  NationTap tap_;
  int shownIndex_ = -1;
  double shownAt_ = 0;
};

}  // namespace manifesto
