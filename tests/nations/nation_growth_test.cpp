// The per-second arithmetic of the nations: growth, the reaction's bite, Militarism, war deaths,
// the infection probability, the ideology modifier and the progress share.
#include "nations/nation_growth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/support/case_name.h"

namespace manifesto {
namespace {

// The inputs of one tick and the change they must give. A reactionShare of 1 means the reaction is
// at its limit. Neighbours' followers are summed over several nations, hence 64 bits.
struct GrowthCase {
  std::string name;
  float modifier;
  std::int64_t neighborsFollowers;
  float appeal;
  float propaganda;
  int followers;
  float reactionShare;
  float reputation;
  int expected;  // followers gained in the tick, reaction loss included
};

class ClassicGrowthTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(ClassicGrowthTest, TickChange) {
  const GrowthCase& tested = GetParam();
  // The modifier scales only the gain, which is cut to a whole number before the loss is taken
  // off. The loss is not scaled by it.
  const int gain = TruncatedInt(tested.modifier * FollowersGain(tested.neighborsFollowers, tested.appeal,
                                                                tested.propaganda, tested.followers, kGrowthBase));
  EXPECT_EQ(gain - ReactionLoss(tested.reactionShare, tested.reputation, tested.followers), tested.expected);
}

// Neighbours count one for every thousand followers: 2,000,000 give the 2000 in the second case.
// The reaction cases leave neighbours, appeal and propaganda at 0, so their gain is always the
// base of 75 and the rest is the bite.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassicGrowthTest,
    ::testing::Values(
        // 75 followers arrive in a reached nation whatever else is missing.
        GrowthCase{"EmptyNationGainsTheBase", 1, 0, 0, 0, 0, 0, 0, 75},
        // 0.8 × (2000 + 0.5 × 300 + 0.2 × 300 × 0.25 + 75) = 0.8 × 2240.
        GrowthCase{"NeighboursAppealPropaganda", 0.8f, 2'000'000, 0.5f, 0.2f, 1000, 0, 0, 1792},
        // Below 90 % of the limit the reaction takes 0.3 of r × F: 0.5 × 0.3 × 10000 = 1500.
        GrowthCase{"LowReactionBites", 1, 0, 0, 0, 10000, 0.5f, 0, 75 - 1500},
        // 0.95 × 0.6 × 100000 = 57000.
        GrowthCase{"ReactionNearTheLimit", 1, 0, 0, 0, 100000, 0.95f, 0, 75 - 57000},
        // From 110 % the bite is 0.9: 1.2 × 0.9 × 1000 = 1080.
        GrowthCase{"ReactionPastTheLimit", 1, 0, 0, 0, 1000, 1.2f, 0, 75 - 1080},
        // Reputation 5 deepens the bite by half: 0.5 × 0.3 × 10000 × 1.5 = 2250.
        GrowthCase{"ReputationDeepensTheBite", 1, 0, 0, 0, 10000, 0.5f, 5, 75 - 2250}),
    CaseName{});

TEST(ReactionLossTest, BandsChangeAtTheirThresholds) {
  EXPECT_EQ(ReactionLoss(0.8999f, 0, 100000), 26997);  // 0.3
  // The stronger band starts at the threshold itself. 0.8999 × 0.3 × 100000 is 26997, while 0.9 ×
  // 0.6 × 100000 is 54000, so a tiny step in the share doubles the loss.
  EXPECT_EQ(ReactionLoss(0.9f, 0, 100000), 54000);     // 0.6
  EXPECT_EQ(ReactionLoss(1.1f, 0, 100000), 99000);     // 0.9
  EXPECT_EQ(ReactionLoss(0, 0, 100000), 0);
}

// The function returns the new follower count, not the change, so a case where gain and loss
// cancel gives back the number that went in.
TEST(MilitarismFollowersTest, ReactionWearsDownAndResistanceWorsensIt) {
  // 1,000,000 + 0.5 × 5000 − 0.5 × 1,000,000 × 0.005 = 1,000,000.
  EXPECT_EQ(MilitarismFollowers(0, 0.5f, 1'000'000, 0.5f, false), 1'000'000);
  // The same with resistance: − 1.3 × 2500.
  EXPECT_EQ(MilitarismFollowers(0, 0.5f, 1'000'000, 0.5f, true), 1'000'000 - 750);
  // Neighbours pull at 0.00001 each: 10,000,000 give 100.
  EXPECT_EQ(MilitarismFollowers(10'000'000, 0, 1000, 0, false), 1100);
}

TEST(MilitarismFollowersTest, ABillionDoesNotDriftByRounding) {
  // Near this size neighbouring float values are 128 apart and this number is odd, so no float can
  // hold it. Passing the count through a float would alter it even with nothing to add.
  constexpr int kIndia = 1'663'782'555;
  EXPECT_EQ(MilitarismFollowers(0, 0, kIndia, 0, false), kIndia);
}

TEST(WarDeathsTest, KillingOfOneSecond) {
  // The resistance probability divides the killing: 0.4 of it falls to followers and the remaining
  // 0.6 to the others, each then scaled by that group's share of the nation.
  const WarConditions conditions{.reactionModifier = 5,
                                 .exterminatedModifier = 0,
                                 .probabilityDiscontent = 1,
                                 .difficultModificator = 0.5f,
                                 .resistanceProbability = 0.4f};
  // 100000 × 0.5 × 5 × 0.6 × 1 among the others; no followers to kill.
  const WarDeaths none = WarDeathsPerSecond(conditions, 2, 0, 10'000'000);
  EXPECT_EQ(none.unfollowers, 150000);
  // Followers are 0 of 10,000,000 here, so their part of the killing is multiplied by 0.
  EXPECT_EQ(none.followers, 0);
  // Half the nation follows: 250000 × 0.6 × 0.5 others, 250000 × 0.4 × 0.5 followers.
  const WarDeaths half = WarDeathsPerSecond(conditions, 2, 5'000'000, 10'000'000);
  EXPECT_EQ(half.unfollowers, 75000);
  EXPECT_EQ(half.followers, 50000);
  // Extermination raises the killing tenfold per point.
  WarConditions harsher = conditions;
  // The 150000 deaths of the first case become 1,500,000.
  harsher.exterminatedModifier = 1;
  EXPECT_EQ(WarDeathsPerSecond(harsher, 2, 0, 10'000'000).unfollowers, 1'500'000);
}

// A share of followers cannot be formed from 0 of 0 people, so this input must give plain zeros
// and not the result of a division by zero.
TEST(WarDeathsTest, NationWithoutPeopleHasNoDeaths) {
  // The same values as in the test above, given in the order of the fields.
  const WarConditions conditions{5, 0, 1, 0.5f, 0.4f};
  const WarDeaths deaths = WarDeathsPerSecond(conditions, 2, 0, 0);
  EXPECT_EQ(deaths.followers, 0);
  EXPECT_EQ(deaths.unfollowers, 0);
}

TEST(InfectionProbabilityValueTest, TwoMillionNeighboursAtHalfPropagandaReachOne) {
  // The value adds to the offset one propaganda share for each million neighbours: 0.5 × 2 is
  // exactly 1. With 1,999,000 it is 0.9995 and stays below.
  EXPECT_GE(InfectionProbabilityValue(0, 0.5f, 2'000'000), 1.0f);
  EXPECT_LT(InfectionProbabilityValue(0, 0.5f, 1'999'000), 1.0f);
  // The random offset shifts the threshold both ways.
  EXPECT_GE(InfectionProbabilityValue(0.2f, 0.5f, 1'700'000), 1.0f);
  // Without propaganda the neighbours add nothing, however many there are, and only the offset is
  // left.
  EXPECT_FLOAT_EQ(InfectionProbabilityValue(0.2f, 0, 50'000'000), 0.2f);
}

// The modifier expected from one ideology in three kinds of nation.
struct ModifierCase {
  std::string name;
  IdeologyType ideology;
  float plain;      // neither rich nor statist
  float rich;       // rich only
  float statist;    // statist only
};

class IdeologyModifierTest : public ::testing::TestWithParam<ModifierCase> {};

TEST_P(IdeologyModifierTest, ByWealthAndState) {
  const ModifierCase& tested = GetParam();
  EXPECT_FLOAT_EQ(IdeologyModifier(tested.ideology, false, false), tested.plain);
  EXPECT_FLOAT_EQ(IdeologyModifier(tested.ideology, true, false), tested.rich);
  EXPECT_FLOAT_EQ(IdeologyModifier(tested.ideology, false, true), tested.statist);
}

// Four ideologies look at the nation: Communism drops to 0.8 in rich ones, Imperialism rises to 1
// in statist ones, Anarchy drops in statist ones and Libertarianism rises in rich ones. The other
// five give one value throughout.
INSTANTIATE_TEST_SUITE_P(EveryIdeology, IdeologyModifierTest,
                         ::testing::Values(ModifierCase{"Communism", IdeologyType::Communism, 1.0f, 0.8f, 1.0f},
                                           ModifierCase{"Imperialism", IdeologyType::Imperialism, 0.8f, 0.8f, 1.0f},
                                           ModifierCase{"Anarchy", IdeologyType::Anarchy, 1.0f, 1.0f, 0.8f},
                                           ModifierCase{"Libertarianism", IdeologyType::Libertarianism, 0.8f, 1.0f,
                                                        0.8f},
                                           ModifierCase{"FreedomMode", IdeologyType::FreedomMode, 0.8f, 0.8f, 0.8f},
                                           ModifierCase{"Ecologism", IdeologyType::Ecologism, 0.2f, 0.2f, 0.2f},
                                           ModifierCase{"Militarism", IdeologyType::Militarism, 0.8f, 0.8f, 0.8f},
                                           ModifierCase{"Pacifism", IdeologyType::Pacifism, 0.8f, 0.8f, 0.8f},
                                           ModifierCase{"Capitalism", IdeologyType::Capitalism, 0.8f, 0.8f, 0.8f}),
                         CaseName{});

TEST(ProgressShareTest, ClampedAndSafeWithoutPeople) {
  EXPECT_FLOAT_EQ(ProgressShare(250, 1000), 0.25f);
  // A negative count is clamped to 0 and one above the population to 1, so the share can go
  // straight into a colour blend.
  EXPECT_FLOAT_EQ(ProgressShare(-50, 1000), 0.0f);
  EXPECT_FLOAT_EQ(ProgressShare(1200, 1000), 1.0f);
  // With no people the share is 1 and not the NaN that 0 / 0 would give.
  EXPECT_FLOAT_EQ(ProgressShare(0, 0), 1.0f);
}

TEST(TruncatedIntTest, TowardZeroAndSaturated) {
  EXPECT_EQ(TruncatedInt(-2.7f), -2);
  EXPECT_EQ(TruncatedInt(2.7f), 2);
  // Converting a float outside the range of int is undefined in C++, so values this large must be
  // caught before the cast. NaN has no nearest int and becomes 0.
  EXPECT_EQ(TruncatedInt(1e20f), std::numeric_limits<int>::max());
  EXPECT_EQ(TruncatedInt(-1e20f), std::numeric_limits<int>::min());
  EXPECT_EQ(TruncatedInt(std::numeric_limits<float>::quiet_NaN()), 0);
  // 2 to the power of 40 is far above the 32-bit maximum, so the result stops there instead of
  // losing its upper bits.
  EXPECT_EQ(SaturatedInt(std::int64_t{1} << 40), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace manifesto
