// When the bonuses' modes end and the decrease modes step.
#include "level/timed_modes.h"

#include <algorithm>

namespace manifesto {

namespace {

// Game seconds between two steps of a decrease mode.
constexpr float kModeStep = 5;

}  // namespace

// The mode is tested before it is set: while a hold runs, `current` may be the shown 1, and saving
// it would lose the real value.
void TimedModes::HoldPropaganda(float current, float end) {
  maximumPropagandaDisableTime_ = end;
  if (!maximumPropagandaMode_) propagandaValidValue_ = current;
  maximumPropagandaMode_ = true;
}

void TimedModes::HoldAppeal(float current, float end) {
  maximumAppealDisableTime_ = end;
  if (!maximumAppealMode_) appealValidValue_ = current;
  maximumAppealMode_ = true;
}

void TimedModes::StopReaction(float end) {
  stopedReactionMode_ = true;
  stopReactionDisableTime_ = end;
}

bool TimedModes::PropagandaHoldEnds(double now) {
  // The comparison is strict, so at exactly the end second the hold still runs. Clearing the mode
  // also makes HeldPropaganda return null again.
  if (!maximumPropagandaMode_ || !(now > maximumPropagandaDisableTime_)) return false;
  maximumPropagandaMode_ = false;
  return true;
}

bool TimedModes::AppealHoldEnds(double now) {
  if (!maximumAppealMode_ || !(now > maximumAppealDisableTime_)) return false;
  maximumAppealMode_ = false;
  return true;
}

void TimedModes::EndStopReaction(double now) {
  if (stopedReactionMode_ && now > stopReactionDisableTime_) stopedReactionMode_ = false;
}

bool TimedModes::AppealDecreaseDue(double now) {
  if (!appealDecreseMode_ || !(now > nextAppealDecreaseTime_)) return false;
  // The next step counts from `now`, not from the last due time, so a late call causes no catch-up
  // steps: due at 10 but asked at 12.5, the next comes after 17.5.
  nextAppealDecreaseTime_ = static_cast<float>(now) + kModeStep;
  return true;
}

bool TimedModes::CommunityDecreaseDue(double now) {
  if (!communityDecreaseMode_ || !(now > nextCommunityDecreaseTime_)) return false;
  nextCommunityDecreaseTime_ = static_cast<float>(now) + kModeStep;
  return true;
}

// With a floor of 0.03, lowering 0.05 by 0.04 leaves 0.03.
void TimedModes::LowerHeldAppeal(float by) { appealValidValue_ = std::max(appealValidValue_ - by, kAppealFloor); }

}  // namespace manifesto
