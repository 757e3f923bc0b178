// The credits roll: it runs 20 seconds of game time from top to bottom, a held key or touch
// closes it at once, closing resets it, and each roll keeps its own progress.
#include <gtest/gtest.h>

#include <functional>

#include "ui/scroll_list.h"
#include "ui/views/menu/auto_scroll_titles.h"
#include "ui/views/support/menu_screen_fixture.h"

namespace manifesto {
namespace {

// Time is advanced with RunSeconds in real seconds, while the roll counts game time, so the
// clock's scale decides how long it lasts. Progress() runs from 0 to 1 and the scroll position
// follows it in reverse, from 1 at the top. However the roll ends, both must be back at their
// starting values and the panel hidden, which is what lets the same roll be opened again.
class AutoScrollTitlesTest : public MenuScreenFixture {
 protected:
  AutoScrollTitles& roll_ = engine_.scenes().Instantiate<AutoScrollTitles>();
};

// The product of the two is always 20 game seconds: at double speed the roll takes 10 real ones.
struct Pace {
  float timeScale;
  float rollSeconds;  // real seconds
};

class RollPaceTest : public AutoScrollTitlesTest, public ::testing::WithParamInterface<Pace> {};

TEST_P(RollPaceTest, TheRollScrollsDownAndClosesAfterTwentyGameSeconds) {
  engine_.clock().SetTimeScale(GetParam().timeScale);
  roll_.OpenCredits();
  RunSeconds(GetParam().rollSeconds / 2);
  EXPECT_TRUE(Visible("credits/panel"));
  EXPECT_NEAR(roll_.Progress(), 0.5f, 0.01f);
  EXPECT_NEAR(roll_.scrollRect().NormalizedPosition(), 0.5f, 0.01f) << "the view follows 1 - t";

  // Stops 0.1 seconds short of the end, and the next step goes 0.1 past it, so the closing moment
  // is pinned to within 0.2 seconds.
  RunSeconds(GetParam().rollSeconds / 2 - 0.1f);
  EXPECT_TRUE(roll_.IsScrolling());
  RunSeconds(0.2f);
  EXPECT_FALSE(roll_.IsScrolling());
  EXPECT_FALSE(Visible("credits/panel"));
  EXPECT_EQ(roll_.Progress(), 0);
  EXPECT_EQ(roll_.scrollRect().NormalizedPosition(), 1) << "closing scrolls back to the top";
}

INSTANTIATE_TEST_SUITE_P(GameTime, RollPaceTest, ::testing::Values(Pace{1, 20}, Pace{2, 10}));

TEST_F(AutoScrollTitlesTest, AnyHeldKeyOrTouchClosesTheRollAndReopeningStartsAtTheTop) {
  const std::function<void(InputState&)> holds[] = {
      [](InputState& input) { input.OnKeyPressed(Key::Space); },
      [](InputState& input) { input.OnKeyPressed(Key::Digit3); },
      [](InputState& input) { input.OnPointerPressed({640, 360}); },
      [](InputState& input) { input.OnTouchCount(1); },
  };
  for (const auto& hold : holds) {
    roll_.OpenCredits();
    RunSeconds(4);
    // Four of the 20 seconds give about 0.2, so the reset to 0 below is a real change.
    ASSERT_GT(roll_.Progress(), 0.1f);
    Frame(hold);
    EXPECT_FALSE(roll_.IsScrolling());
    EXPECT_FALSE(Visible("credits/panel"));
    EXPECT_EQ(roll_.Progress(), 0);
    EXPECT_EQ(roll_.scrollRect().NormalizedPosition(), 1);
    // Clears the held key or touch; left in place, it would close the next roll as soon as it
    // opened.
    engine_.input() = InputState{};
  }
}

TEST_F(AutoScrollTitlesTest, EachRollKeepsItsOwnProgress) {
  AutoScrollTitles& other = engine_.scenes().Instantiate<AutoScrollTitles>();
  roll_.OpenCredits();
  RunSeconds(5);
  other.OpenCredits();
  RunSeconds(5);
  // Ten seconds of 20 for the first roll and five for the second; a shared counter could not give
  // both values.
  EXPECT_NEAR(roll_.Progress(), 0.5f, 0.01f);
  EXPECT_NEAR(other.Progress(), 0.25f, 0.01f);
  other.CloseCredits();
  EXPECT_NEAR(roll_.Progress(), 0.5f, 0.01f) << "closing one roll leaves the other running";
}

}  // namespace
}  // namespace manifesto
