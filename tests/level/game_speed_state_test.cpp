// Game speeds and the time scale each runs at.
#include "level/game_speed_state.h"

#include <gtest/gtest.h>

namespace manifesto {
namespace {

TEST(GameSpeedStateTest, TimeScalesAndStoredValues) {
  struct Case {
    GameSpeedState speed;
    int value;
    float timeScale;
  };
  // The numbers are checked along with the scales, so reordering the enum fails here: Played is 0,
  // Paused 1 and Fast 2.
  for (const Case& tested :
       {Case{GameSpeedState::Played, 0, 1}, Case{GameSpeedState::Paused, 1, 0}, Case{GameSpeedState::Fast, 2, 2}}) {
    EXPECT_EQ(static_cast<int>(tested.speed), tested.value);
    EXPECT_EQ(GameSpeedTimeScale(tested.speed), tested.timeScale) << tested.value;
  }
}

TEST(GameSpeedStateTest, AnUnknownSpeedRunsAtNormalSpeed) {
  // 7 matches none of the three speeds and falls back to 1.
  EXPECT_EQ(GameSpeedTimeScale(static_cast<GameSpeedState>(7)), 1);
}

}  // namespace
}  // namespace manifesto
