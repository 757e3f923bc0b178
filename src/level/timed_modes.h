// The level's timed modes: when the maximum bonuses and the stop-reaction bonus end and when the
// decrease modes take a step (timed_modes.cpp); the level's face sets the statistics and announces
// them. Owns: the two maximum modes with the real values they hold back and the game second they
// end, the stop-reaction mode and its end, and the appeal and community decrease modes with the
// game second of their next step.
#pragma once

namespace manifesto {

class TimedModes {
 public:
  // Appeal, held or shown, never falls below this through its decrease mode.
  static constexpr float kAppealFloor = 0.03f;

  bool MaximumPropagandaMode() const { return maximumPropagandaMode_; }
  void SetMaximumPropagandaMode(bool value) { maximumPropagandaMode_ = value; }
  bool MaximumAppealMode() const { return maximumAppealMode_; }
  void SetMaximumAppealMode(bool value) { maximumAppealMode_ = value; }
  // The real values while a maximum mode holds the shown one at 1.
  float PropagandaValidValue() const { return propagandaValidValue_; }
  void SetPropagandaValidValue(float value) { propagandaValidValue_ = value; }
  float AppealValidValue() const { return appealValidValue_; }
  void SetAppealValidValue(float value) { appealValidValue_ = value; }
  bool StopedReactionMode() const { return stopedReactionMode_; }
  bool AppealDecreseMode() const { return appealDecreseMode_; }
  void SetAppealDecreseMode(bool value) { appealDecreseMode_ = value; }
  bool CommunityDecreaseMode() const { return communityDecreaseMode_; }
  void SetCommunityDecreaseMode(bool value) { communityDecreaseMode_ = value; }
  // The real value a running maximum mode holds back, which the news effects then change; null
  // while the mode is off.
  float* HeldPropaganda() { return maximumPropagandaMode_ ? &propagandaValidValue_ : nullptr; }
  float* HeldAppeal() { return maximumAppealMode_ ? &appealValidValue_ : nullptr; }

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
  // A step of the appeal's decrease on the value a maximum mode holds back.
  void LowerHeldAppeal(float by);

 private:
  bool maximumPropagandaMode_ = false;
  bool maximumAppealMode_ = false;
  float propagandaValidValue_ = 0;
  float appealValidValue_ = 0;
  // Game seconds at which the maximum modes and the stop-reaction mode end.
  float maximumPropagandaDisableTime_ = 0;
  float maximumAppealDisableTime_ = 0;
  float stopReactionDisableTime_ = 0;
  bool stopedReactionMode_ = false;
  bool appealDecreseMode_ = false;
  bool communityDecreaseMode_ = false;
  // Game seconds of the next step of each decrease mode.
  float nextAppealDecreaseTime_ = 0;
  float nextCommunityDecreaseTime_ = 0;
};

}  // namespace manifesto
