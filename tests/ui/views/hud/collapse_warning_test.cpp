// The HUD's collapse warning: when a fall counts as fast, and the banner it shows and hides.
#include "ui/views/hud/collapse_warning.h"

#include <gtest/gtest.h>

#include "ui/widget.h"

namespace manifesto {
namespace {

TEST(CollapseWarningTest, AFallOfAHundredthOfTheFollowersASecondIsFast) {
  struct Case {
    std::int64_t followers;
    std::int64_t perSecond;
    bool fast;
  };
  const Case cases[] = {
      {87'206'294, -8'109'003, true},  // the middle of a collapse
      {1'322, -93, true},              // its last thousand
      {1'000'000, -10'000, true},      // exactly a hundredth
      {1'000'000, -9'999, false},      // the reaction nibbling at a growing movement
      {1'000'000, 50'000, false},      // growing
      {0, -5, false},                  // nobody left to lose
  };
  for (const Case& tested : cases) {
    EXPECT_EQ(FollowersFallFast(tested.followers, tested.perSecond), tested.fast)
        << tested.followers << " " << tested.perSecond;
  }
}

TEST(CollapseWarningTest, TheBannerShowsOnlyWhileTheFallLastsAndPulses) {
  ui::Widget root("root");
  CollapseWarning warning;
  warning.Build(root);
  EXPECT_FALSE(warning.Shown());
  warning.Update(1'000'000, -100'000, 0.0);
  EXPECT_TRUE(warning.Shown());
  const ui::Widget* banner = root.Find("hud/collapseWarning");
  ASSERT_NE(banner, nullptr);
  const float first = banner->Alpha();
  warning.Update(1'000'000, -100'000, 0.75);
  EXPECT_NE(banner->Alpha(), first);
  warning.Update(1'000'000, 1'000, 1.0);
  EXPECT_FALSE(warning.Shown());
}

}  // namespace
}  // namespace manifesto
