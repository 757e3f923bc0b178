// The level's timed modes (the code is in level_loop.cpp and level_environment.cpp). Owns: the two
// maximum modes with the real values they hold back and the game second they end, the end of the
// stop-reaction mode, and the appeal and community decrease modes with the game second of their
// next step.
#pragma once

namespace manifesto {

struct TimedModes {
  bool MaximumPropagandaMode = false;
  bool MaximumAppealMode = false;
  // The real values while a maximum mode holds the shown one at 1.
  float propagandaValidValue = 0;
  float appealValidValue = 0;
  // Game seconds at which the maximum modes and the stop-reaction mode end.
  float maximumPropagandaDisableTime = 0;
  float maximumAppealDisableTime = 0;
  float stopReactionDisableTime = 0;
  bool appealDecreseMode = false;
  bool communityDecreaseMode = false;
  // Game seconds of the next step of each decrease mode.
  float nextAppealDecreaseTime = 0;
  float nextCommunityDecreaseTime = 0;
};

}  // namespace manifesto
