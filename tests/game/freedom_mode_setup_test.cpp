// The Freedom mode panel's initial settings: the initial values of its sliders and switches, and
// the initial colour, or the first one when the index offers none.
#include <gtest/gtest.h>

#include "game/freedom_mode_setup.h"

namespace manifesto {
namespace {

TEST(FreedomModeSetup, InitialSettingsTakeTheInitialValues) {
  FreedomModeSetup setup;
  setup.firstNationPercent = {0, 50, 12};
  setup.maxReaction = {5000, 40000, 21000};
  setup.newsImpact = 2;
  setup.warMode = true;
  setup.colors = {"#111111FF", "#222222FF", "#333333FF"};
  const std::pair<int, const char*> colours[] = {{1, "#222222FF"}, {2, "#333333FF"}, {3, "#111111FF"}, {-1, "#111111FF"}};
  for (const auto& [index, colour] : colours) {
    SCOPED_TRACE(index);
    setup.initialColor = index;
    const FreedomModeData settings = InitialSettings(setup);
    EXPECT_EQ(settings.FirstNationFollowersPercent, 12);
    EXPECT_EQ(settings.MaxReaction, 21000);
    EXPECT_EQ(settings.ImpactNewsProbability, 2);
    EXPECT_TRUE(settings.WarMode);
    EXPECT_EQ(settings.IdeologyColor, colour);
  }
}

}  // namespace
}  // namespace manifesto
