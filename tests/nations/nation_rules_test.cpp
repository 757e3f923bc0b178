// Every ideology's nations follow that ideology's rules: who holds a fresh nation, the random
// offset of its spread, its affinity, and whether clearing it takes the ideology out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/ideology_rules.h"
#include "nations/nation.h"
#include "nations/nation_growth.h"
#include "support/every_ideology.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

class NationRulesTest : public ::testing::TestWithParam<IdeologyType> {};

TEST_P(NationRulesTest, AFreshNationFollowsTheIdeologysRules) {
  const IdeologyRules& rules = RulesOf(GetParam());
  LevelFixture world({.ideology = GetParam(), .nations = AuthoredNations(), .pools = false});
  float widestOffset = 0;
  for (Nation* nation : world.nations()) {
    SCOPED_TRACE(nation->saveDataName);
    const NationData& data = nation->nationData;
    EXPECT_EQ(data.infected, rules.startsInPower);
    EXPECT_EQ(data.followers, rules.startsInPower ? nation->NationItem().population : 0);
    EXPECT_FLOAT_EQ(data.ideologyModifier, IdeologyModifier(GetParam(), data.isRich, nation->NationItem().etatism));
    widestOffset = std::max(widestOffset, std::abs(data.randomProbabilityValue));
  }
  // Thirty-five draws: the wide range is all but sure to pass the narrow one somewhere.
  EXPECT_LE(widestOffset, rules.narrowSpreadOffset ? 0.1f : 0.2f);
  if (!rules.narrowSpreadOffset) {
    EXPECT_GT(widestOffset, 0.1f);
  }
}

TEST_P(NationRulesTest, ClearingANationTakesTheIdeologyOutUnlessItRulesByResistance) {
  const IdeologyRules& rules = RulesOf(GetParam());
  LevelFixture world({.ideology = GetParam(), .nations = AuthoredNations(), .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  us.Infect();
  us.ClearInfection();
  EXPECT_EQ(us.nationData.infected, rules.resistance);
}

INSTANTIATE_TEST_SUITE_P(EveryIdeology, NationRulesTest, EveryIdeology(), IdeologyCaseName{});

}  // namespace
}  // namespace manifesto
