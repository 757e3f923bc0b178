// The level's timed modes: when the maximum bonuses and the stop-reaction bonus end and when the
// decrease modes take a step (timed_modes.cpp); the level's face sets the statistics and announces
// them. Owns: the two maximum modes with the real values they hold back and the game second they
// end, the stop-reaction mode and its end, and the appeal and community decrease modes with the
// game second of their next step.
#pragma once

#include "bonuses/bonus_item.h"

namespace manifesto {

struct TimedModes {
  // Appeal, held or shown, never falls below this through its decrease mode.
  static constexpr float kAppealFloor = 0.03f;

  bool MaximumPropagandaMode = false;
  bool MaximumAppealMode = false;
  // The real values while a maximum mode holds the shown one at 1.
  float propagandaValidValue = 0;
  float appealValidValue = 0;
  // Game seconds at which the maximum modes and the stop-reaction mode end.
  float maximumPropagandaDisableTime = 0;
  float maximumAppealDisableTime = 0;
  float stopReactionDisableTime = 0;
  bool stopedReactionMode = false;
  bool appealDecreseMode = false;
  bool communityDecreaseMode = false;
  // Game seconds of the next step of each decrease mode.
  float nextAppealDecreaseTime = 0;
  float nextCommunityDecreaseTime = 0;

  // A maximum bonus until the game second `end`, holding back the `current` value; a second use
  // only moves the end, the value held stays the one from before the first.
  void HoldPropaganda(float current, float end);
  void HoldAppeal(float current, float end);
  void StopReaction(float end);
  // True once, at the first `now` past the hold's end; the held value is then the real one again.
  bool PropagandaHoldEnds(double now);
  bool AppealHoldEnds(double now);
  void EndStopReaction(double now);
  // True when a step of the decrease mode is due at `now`; the next one then waits.
  bool AppealDecreaseDue(double now);
  bool CommunityDecreaseDue(double now);
  // Game seconds until the mode of a timed bonus kind ends at `now`; 0 when it is off (AddMoney has none).
  float TimeLeft(BonusItem::BonusType type, double now) const;
  // A step of the appeal's decrease on the value a maximum mode holds back.
  void LowerHeldAppeal(float by);
};

}  // namespace manifesto
