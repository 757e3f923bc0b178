// The level's speed and pause: reasons hold the level paused together, the player's choice waits
// for them, and only an advertisement mutes the level.
#include "level/level_speed.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

float MasterVolume(LevelFixture& world) {
  float volume = 0;
  EXPECT_TRUE(world.engine().audio().GetFloat("MasterVolume", volume));
  return volume;
}

TEST(LevelSpeedTest, TheLevelRunsOnlyWhenNoReasonIsLeftAndThenAtTheChosenSpeed) {
  LevelFixture world;
  world.Frames(1);
  LevelSpeed& speed = world.level().Speed();
  const Clock& clock = world.engine().clock();
  speed.Pause(PauseReason::Popup);
  speed.Pause(PauseReason::Tutorial);
  speed.Pause(PauseReason::Popup);
  speed.Select(GameSpeedState::Fast);
  EXPECT_EQ(speed.Current(), GameSpeedState::Paused) << "the choice waits for the reasons";
  EXPECT_EQ(speed.Selected(), GameSpeedState::Fast);
  EXPECT_EQ(clock.TimeScale(), 0);
  speed.Resume(PauseReason::Popup);
  EXPECT_TRUE(speed.IsPaused()) << "the tutorial still holds the level";
  EXPECT_EQ(clock.TimeScale(), 0);
  speed.Resume(PauseReason::Advertisement);
  EXPECT_TRUE(speed.IsPaused()) << "resuming a reason not held changes nothing";
  speed.Resume(PauseReason::Tutorial);
  EXPECT_EQ(speed.Current(), GameSpeedState::Fast);
  EXPECT_EQ(clock.TimeScale(), 2);
  // The player's own pause is a choice, not a reason: it outlasts every reason.
  speed.Select(GameSpeedState::Paused);
  speed.Pause(PauseReason::Interruption);
  speed.Resume(PauseReason::Interruption);
  EXPECT_EQ(speed.Current(), GameSpeedState::Paused);
  EXPECT_EQ(clock.TimeScale(), 0);
}

TEST(LevelSpeedTest, OnlyAnAdvertisementMutesTheLevel) {
  LevelFixture world;
  world.Frames(1);
  LevelSpeed& speed = world.level().Speed();
  speed.Pause(PauseReason::Popup);
  speed.Pause(PauseReason::Advertisement);
  EXPECT_EQ(MasterVolume(world), -80);
  speed.Resume(PauseReason::Advertisement);
  EXPECT_EQ(MasterVolume(world), 0);
  EXPECT_TRUE(speed.IsPaused()) << "the popup still holds the level";
}

}  // namespace
}  // namespace manifesto
