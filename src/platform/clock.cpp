/*
 * Moves game and real time on by one frame; outside fixed-step mode a 2-second stall counts as a
 * third.
 */
#include "platform/clock.h"

#include <algorithm>

namespace manifesto {

void Clock::Advance(float measuredRealDelta) {
  unscaledDeltaTime_ = fixedStep_ ? kFixedStep : std::clamp(measuredRealDelta, 0.0f, kMaximumDelta);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  realTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace manifesto
