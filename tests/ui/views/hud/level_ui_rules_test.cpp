// The HUD of every ideology is built from that ideology's rules: the reaction's name, the
// resistance and war controls, the perk view's tabs and the start prompt.
#include <gtest/gtest.h>

#include <string>

#include "game/ideology_rules.h"
#include "support/every_ideology.h"
#include "ui/widget_automation.h"
#include "ui/views/support/hud_scene.h"

namespace manifesto {
namespace {

// True for a widget that was built, even if it is hidden; Visible also needs it and its parents to
// be shown.
bool Present(HudScene& scene, std::string_view id) { return ui::FindWidget(scene.engine(), id) != nullptr; }

bool Visible(HudScene& scene, std::string_view id) {
  const ui::Widget* widget = ui::FindWidget(scene.engine(), id);
  return widget && widget->IsVisibleInHierarchy();
}

class LevelUIRulesTest : public ::testing::TestWithParam<IdeologyType> {};

TEST_P(LevelUIRulesTest, TheHudFollowsTheIdeologysRules) {
  // The expected values are read from the rules themselves, so a changed rule needs no edit here
  // as long as the HUD follows it.
  const IdeologyRules& rules = RulesOf(GetParam());
  HudScene scene({GetParam()});
  EXPECT_EQ(ui::WidgetText(*ui::FindWidget(scene.engine(), "hud/reactionBar/label")), rules.reactionTerm);
  EXPECT_EQ(ui::WidgetText(*ui::FindWidget(scene.engine(), "hud/communityBar/label")),
            rules.communityIsIncome ? "Income" : "Community");
  // Without their rule the resistance and war controls must not be built at all, so their presence
  // is tested and not their visibility.
  EXPECT_EQ(Present(scene, "hud/resistance"), rules.resistance);
  EXPECT_EQ(Present(scene, "hud/warPanel"), rules.warOperations);
  EXPECT_EQ(Visible(scene, "hud/startPrompt"), !rules.startsInPower);

  scene.hud().OpenPerks();
  scene.Frame();
  // The tabs are part of the perk view, so they can be checked only once it is open and a frame
  // has run.
  EXPECT_EQ(Visible(scene, "hud/perkTabs"), rules.ownPerkBranch);
  // The tab's widget is dereferenced unchecked, so it is looked up only for ideologies with their
  // own branch.
  if (rules.ownPerkBranch) {
    EXPECT_EQ(ui::WidgetText(*ui::FindWidget(scene.engine(), "hud/perkTabs/additional")), rules.additionalTabTerm);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryIdeology, LevelUIRulesTest, EveryIdeology(), IdeologyCaseName{});

}  // namespace
}  // namespace manifesto
