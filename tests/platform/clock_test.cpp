// The clock: time scale, fixed step and the stall clamp.
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace manifesto {
namespace {

TEST(Clock, TimeScaleScalesGameTimeOnly) {
  Clock clock;
  clock.SetTimeScale(2);
  clock.Advance(0.1f);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.2f);
  EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.1f);
  clock.SetTimeScale(0);
  clock.Advance(0.1f);
  EXPECT_DOUBLE_EQ(clock.Time(), clock.TimeSinceLevelLoad());
  EXPECT_NEAR(clock.Time(), 0.2, 1e-6);
  EXPECT_NEAR(clock.RealTime(), 0.2, 1e-6);
  EXPECT_EQ(clock.FrameCount(), 2u);
}

TEST(Clock, FixedStepIgnoresTheMeasuredTimeAndStallsAreClamped) {
  Clock clock;
  clock.SetFixedStep(true);
  clock.Advance(5.0f);
  EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), Clock::kFixedStep);
  clock.SetFixedStep(false);
  clock.Advance(5.0f);
  EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), Clock::kMaximumDelta);
  // Restarts the level time, so the 0.25 of the next frame is all it shows. That frame passes
  // unclamped.
  clock.MarkLevelLoaded();
  clock.Advance(0.25f);
  EXPECT_NEAR(clock.TimeSinceLevelLoad(), 0.25, 1e-6);
}

}  // namespace
}  // namespace manifesto
