// When the bonuses' modes end and the decrease modes step.
#include "level/timed_modes.h"

#include <algorithm>

namespace manifesto {

namespace {

// Game seconds between two steps of a decrease mode.
constexpr float kModeStep = 5;

}  // namespace

void TimedModes::HoldPropaganda(float current, float end) {
  maximumPropagandaDisableTime = end;
  if (!MaximumPropagandaMode) propagandaValidValue = current;
  MaximumPropagandaMode = true;
}

void TimedModes::HoldAppeal(float current, float end) {
  maximumAppealDisableTime = end;
  if (!MaximumAppealMode) appealValidValue = current;
  MaximumAppealMode = true;
}

void TimedModes::StopReaction(float end) {
  stopedReactionMode = true;
  stopReactionDisableTime = end;
}

bool TimedModes::PropagandaHoldEnds(double now) {
  if (!MaximumPropagandaMode || !(now > maximumPropagandaDisableTime)) return false;
  MaximumPropagandaMode = false;
  return true;
}

bool TimedModes::AppealHoldEnds(double now) {
  if (!MaximumAppealMode || !(now > maximumAppealDisableTime)) return false;
  MaximumAppealMode = false;
  return true;
}

void TimedModes::EndStopReaction(double now) {
  if (stopedReactionMode && now > stopReactionDisableTime) stopedReactionMode = false;
}

bool TimedModes::AppealDecreaseDue(double now) {
  if (!appealDecreseMode || !(now > nextAppealDecreaseTime)) return false;
  nextAppealDecreaseTime = static_cast<float>(now) + kModeStep;
  return true;
}

bool TimedModes::CommunityDecreaseDue(double now) {
  if (!communityDecreaseMode || !(now > nextCommunityDecreaseTime)) return false;
  nextCommunityDecreaseTime = static_cast<float>(now) + kModeStep;
  return true;
}

float TimedModes::TimeLeft(BonusItem::BonusType type, double now) const {
  const auto left = [now](bool on, float end) { return on ? std::max(0.0f, static_cast<float>(end - now)) : 0.0f; };
  switch (type) {
    case BonusItem::BonusType::MaximumPropaganda:
      return left(MaximumPropagandaMode, maximumPropagandaDisableTime);
    case BonusItem::BonusType::MaximumAppeal:
      return left(MaximumAppealMode, maximumAppealDisableTime);
    case BonusItem::BonusType::StopReaction:
      return left(stopedReactionMode, stopReactionDisableTime);
    case BonusItem::BonusType::AddMoney:
      break;
  }
  return 0;
}

void TimedModes::LowerHeldAppeal(float by) { appealValidValue = std::max(appealValidValue - by, kAppealFloor); }

}  // namespace manifesto
