// The rule engine: the registry, the parameter syntax of each rule, and each rule's test against
// the level's statistics, calendar, nations, released news and ideology.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "news/released_news_data.h"
#include "news/rule.h"
#include "platform/random.h"
#include "platform/support/case_name.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using Start = LevelFixtureSetup::Start;

using ::testing::HasSubstr;
using ::testing::SizeIs;

// Builds a rule the way the checks receive it, with Params already turned into arguments. A helper
// that returns a value cannot use ASSERT, so a parameter that does not read marks the test as
// failed and the half-read rule is still returned; the streamed rule name and error say which one
// it was.
RuleParam Parsed(RuleName name, std::string params) {
  RuleParam rule;
  rule.RuleName = name;
  rule.Params = std::move(params);
  std::string error;
  EXPECT_TRUE(ParseRuleParam(rule, error)) << RuleNameText(name) << " \"" << rule.Params << "\": " << error;
  return rule;
}

// Parses afresh on each call and asks the rule object directly. CheckRules is bypassed, so
// rule.parsed is not consulted here; pass only parameters that read, otherwise Parsed reports a
// failure before the answer means anything.
bool Holds(const LevelManager& level, RuleName name, std::string params) {
  const RuleParam rule = Parsed(name, std::move(params));
  return Rule::FindRule(name).Check(level, rule.arguments);
}

// Rules are compared by address: FindRule hands out one shared base object for each of these
// names, and that object accepts and ignores whatever the parameter says. Giving one of these
// names its own rule means moving it to the list of the next test.
TEST(RuleRegistryTest, NamesWithoutAnImplementationAlwaysHold) {
  LevelFixture world({.nations = ContinentNations(), .start = Start::Still});
  const Rule& base = Rule::FindRule(RuleName::REQUARIED_NEWS);
  for (RuleName name : {RuleName::REQUARIED_NEWS, RuleName::NOT_REQUAREID_NEWS, RuleName::CHECK_DATE,
                        RuleName::EVERY_MONTHS, RuleName::PERIOD_AFTER_PERKS, RuleName::PERIOD_AFTER_LAST_PURCHASED}) {
    EXPECT_EQ(&Rule::FindRule(name), &base) << RuleNameText(name);
    EXPECT_TRUE(Holds(world.level(), name, "anything at all")) << RuleNameText(name);
  }
}

// The list starts with the base object, so the first name must differ from it and each later name
// must differ from the base and from the rules found before it. This catches both a name that
// falls back to the base and two names that share one rule.
TEST(RuleRegistryTest, EveryImplementedNameHasItsOwnRule) {
  std::vector<const Rule*> seen{&Rule::FindRule(RuleName::REQUARIED_NEWS)};
  for (RuleName name :
       {RuleName::REQUARIED_PERKS, RuleName::REQUARIED_PERKS_ANY, RuleName::NOT_REQUARIED_PERKS, RuleName::PROBABILITY,
        RuleName::PERIOD_AFTER_NEWS, RuleName::PERIOD_AFTER_START, RuleName::REPUTATION_RULE, RuleName::RECESSION_RULE,
        RuleName::INCOME_RULE, RuleName::EVERY_MONTH, RuleName::FOLLOWERS_RULE, RuleName::EVERY_YEAR,
        RuleName::CAPTURED_NATIONS, RuleName::REACTION_RULE, RuleName::IDEOLOGY_RULE,
        RuleName::AMMOUNT_OF_PURCHASED_PERKS}) {
    const Rule* rule = &Rule::FindRule(name);
    EXPECT_THAT(seen, ::testing::Not(::testing::Contains(rule))) << RuleNameText(name);
    seen.push_back(rule);
  }
}

// One parameter string and whether ParseRuleParam must accept it. No level is involved: the text
// alone decides, so a nation code can read here although a given level has no such nation.
struct SyntaxCase {
  std::string name;
  RuleName rule;
  std::string params;
  bool reads;
};

class RuleSyntaxTest : public ::testing::TestWithParam<SyntaxCase> {};

// The return value, rule.parsed and the error text must agree: success leaves the error empty, and
// failure fills it and leaves parsed false. CheckRules works later without the return value, so
// the flag has to carry the result.
TEST_P(RuleSyntaxTest, ReadsOrReportsTheParameter) {
  const SyntaxCase& tested = GetParam();
  RuleParam rule;
  rule.RuleName = tested.rule;
  rule.Params = tested.params;
  std::string error;
  EXPECT_EQ(ParseRuleParam(rule, error), tested.reads) << error;
  EXPECT_EQ(rule.parsed, tested.reads);
  EXPECT_EQ(error.empty(), tested.reads);
}

// The percentage is a whole number; spaces around it are accepted, but "3.5" is refused and not
// cut down to 3. CaseName{} generates the test names, which GoogleTest requires to be unique
// within a suite.
INSTANTIATE_TEST_SUITE_P(Probability, RuleSyntaxTest,
                         ::testing::Values(SyntaxCase{"Integer", RuleName::PROBABILITY, "30", true},
                                           SyntaxCase{"Spaces", RuleName::PROBABILITY, " 30 ", true},
                                           SyntaxCase{"Fraction", RuleName::PROBABILITY, "3.5", false},
                                           SyntaxCase{"Empty", RuleName::PROBABILITY, "", false},
                                           SyntaxCase{"Word", RuleName::PROBABILITY, "often", false}),
                         CaseName{});
// A period is exactly three numbers separated by dots: days, months, years, so "0.3.0" is three
// months. PERIOD_AFTER_NEWS puts a news id and a comma in front; the id may be negative, and a
// fault in either half makes the whole parameter unreadable.
INSTANTIATE_TEST_SUITE_P(
    Periods, RuleSyntaxTest,
    ::testing::Values(SyntaxCase{"ThreeMonths", RuleName::PERIOD_AFTER_START, "0.3.0", true},
                      SyntaxCase{"TwoParts", RuleName::PERIOD_AFTER_START, "0.3", false},
                      SyntaxCase{"FourParts", RuleName::PERIOD_AFTER_START, "1.0.3.0", false},
                      SyntaxCase{"Letters", RuleName::PERIOD_AFTER_START, "a.b.c", false},
                      SyntaxCase{"AfterNews", RuleName::PERIOD_AFTER_NEWS, "12,0.1.0", true},
                      SyntaxCase{"AfterNegativeNews", RuleName::PERIOD_AFTER_NEWS, "-9,3.0.0", true},
                      SyntaxCase{"AfterNewsWithoutComma", RuleName::PERIOD_AFTER_NEWS, "12", false},
                      SyntaxCase{"AfterNewsBadId", RuleName::PERIOD_AFTER_NEWS, "x,0.1.0", false},
                      SyntaxCase{"AfterNewsBadPeriod", RuleName::PERIOD_AFTER_NEWS, "12,0.1", false}),
    CaseName{});
// The set of operators differs from rule to rule: '|' (at most) reads for recession but is refused
// for reputation and income. Reaction takes whatever character comes first as its operator and
// needs a number after it, so "5" fails because nothing is left to read. Decimals use a dot, not a
// comma.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, RuleSyntaxTest,
    ::testing::Values(SyntaxCase{"ReputationLess", RuleName::REPUTATION_RULE, "<3", true},
                      SyntaxCase{"ReputationBare", RuleName::REPUTATION_RULE, "3", true},
                      SyntaxCase{"ReputationAtMostIsNotAnOperator", RuleName::REPUTATION_RULE, "|3", false},
                      SyntaxCase{"ReputationEmpty", RuleName::REPUTATION_RULE, "", false},
                      SyntaxCase{"RecessionAtMost", RuleName::RECESSION_RULE, "|0.5", true},
                      SyntaxCase{"RecessionComma", RuleName::RECESSION_RULE, "<0,5", false},
                      SyntaxCase{"IncomeGreater", RuleName::INCOME_RULE, ">1.5", true},
                      SyntaxCase{"IncomeAtMostIsNotAnOperator", RuleName::INCOME_RULE, "|1.5", false},
                      SyntaxCase{"ReactionGreater", RuleName::REACTION_RULE, ">0.5", true},
                      SyntaxCase{"ReactionAnyFirstCharacter", RuleName::REACTION_RULE, "x0.5", true},
                      SyntaxCase{"ReactionOneCharacter", RuleName::REACTION_RULE, "5", false},
                      SyntaxCase{"ReactionEmpty", RuleName::REACTION_RULE, "", false}),
    CaseName{});
// The form is an operator, a whole percentage and an optional ":" with a nation code. The code is
// matched with its case, so "ru" is as unknown as "XX", and an unknown code is reported while
// parsing, before a level is looked at.
INSTANTIATE_TEST_SUITE_P(Followers, RuleSyntaxTest,
                         ::testing::Values(SyntaxCase{"World", RuleName::FOLLOWERS_RULE, "<25", true},
                                           SyntaxCase{"Nation", RuleName::FOLLOWERS_RULE, ">50:RU", true},
                                           SyntaxCase{"Fraction", RuleName::FOLLOWERS_RULE, "<2.5", false},
                                           SyntaxCase{"UnknownNation", RuleName::FOLLOWERS_RULE, ">50:XX", false},
                                           SyntaxCase{"LowerCaseNation", RuleName::FOLLOWERS_RULE, ">50:ru", false}),
                         CaseName{});
// One bad entry spoils a list: a misspelled ideology, an empty place between two commas or an
// empty perk list is refused as a whole. For REQUARIED_PERKS_ANY the ":count" may be left out, but
// if it is there it must be a number. CHECK_DATE reads even an empty string, since it has no rule
// of its own.
INSTANTIATE_TEST_SUITE_P(
    Lists, RuleSyntaxTest,
    ::testing::Values(SyntaxCase{"Ideologies", RuleName::IDEOLOGY_RULE, "Communism,Anarchy", true},
                      SyntaxCase{"MisspelledIdeology", RuleName::IDEOLOGY_RULE, "Communism,Anarchism", false},
                      SyntaxCase{"Perks", RuleName::REQUARIED_PERKS, "1001,1002", true},
                      SyntaxCase{"PerksGap", RuleName::REQUARIED_PERKS, "1001,,1002", false},
                      SyntaxCase{"PerksEmpty", RuleName::NOT_REQUARIED_PERKS, "", false},
                      SyntaxCase{"AnyWithCount", RuleName::REQUARIED_PERKS_ANY, "1001,1002,1003:2", true},
                      SyntaxCase{"AnyWithoutCount", RuleName::REQUARIED_PERKS_ANY, "1001,1002", true},
                      SyntaxCase{"AnyBadCount", RuleName::REQUARIED_PERKS_ANY, "1001:two", false},
                      SyntaxCase{"Month", RuleName::EVERY_MONTH, "3", true},
                      SyntaxCase{"Year", RuleName::EVERY_YEAR, "2", true},
                      SyntaxCase{"Nations", RuleName::CAPTURED_NATIONS, "2", true},
                      SyntaxCase{"NoImplementationTakesAnything", RuleName::CHECK_DATE, "", true}),
    CaseName{});

// The statistic a comparison rule reads, set for one case.
enum class Statistic { Reputation, Recession, Income, Reaction };

// The statistic picks the setter that receives the value, so it has to match the one the rule
// reads; otherwise the rule would compare a number the case did not set.
struct ComparisonCase {
  std::string name;
  RuleName rule;
  std::string params;
  Statistic statistic;
  // Raw value for the setter. For reaction it is an absolute amount that the rule sees as a share
  // of the maximum of 12000, while the parameter holds the share itself: 6000 stands against 0.5.
  float value;
  bool holds;
};

// GoogleTest constructs the fixture anew for each case, so a statistic set by one row cannot leak
// into the next.
class ComparisonRuleTest : public ::testing::TestWithParam<ComparisonCase> {
 protected:
  LevelFixture world{{.nations = ContinentNations(), .start = Start::Still}};
};

TEST_P(ComparisonRuleTest, ComparesTheStatistic) {
  const ComparisonCase& tested = GetParam();
  LevelManager& level = world.level();
  // Gives the reaction cases a round scale, 6000 being exactly half. It is set for each row, but
  // only the reaction rule depends on it here.
  level.SetMaxReaction(12000);
  switch (tested.statistic) {
    case Statistic::Reputation:
      // With the calculated part at zero the bonus alone decides the reputation, so a bonus of 2
      // satisfies "=2".
      level.SetReputationCalculated(0);
      level.SetReputationBonus(tested.value);
      break;
    case Statistic::Recession:
      level.SetRecession(tested.value);
      break;
    case Statistic::Income:
      level.SetMoneyPerSecond(tested.value);
      break;
    case Statistic::Reaction:
      level.SetReaction(tested.value);
      break;
  }
  EXPECT_EQ(Holds(level, tested.rule, tested.params), tested.holds);
}

// The rows sit on and beside the limit. At 0.5, "|0.5" and the bare "0.5" hold, but "<0.5" does
// not. A reputation bonus of -3 fails "<0", because the rule does not see a value below zero. For
// reaction 6001/12000 is just above 0.5 and 6000/12000 is not; a character other than '<' or '>',
// such as 'x', tests for equality. Equality is reliable in these rows because 0.5 and 2 are exact
// as floats.
INSTANTIATE_TEST_SUITE_P(
    Table, ComparisonRuleTest,
    ::testing::Values(
        ComparisonCase{"RecessionAtMostEqual", RuleName::RECESSION_RULE, "|0.5", Statistic::Recession, 0.5f, true},
        ComparisonCase{"RecessionAtMostBelow", RuleName::RECESSION_RULE, "|0.5", Statistic::Recession, 0.4f, true},
        ComparisonCase{"RecessionAtMostAbove", RuleName::RECESSION_RULE, "|0.5", Statistic::Recession, 0.6f, false},
        ComparisonCase{"RecessionLessEqual", RuleName::RECESSION_RULE, "<0.5", Statistic::Recession, 0.5f, false},
        ComparisonCase{"RecessionBareEqual", RuleName::RECESSION_RULE, "0.5", Statistic::Recession, 0.5f, true},
        ComparisonCase{"RecessionBareOther", RuleName::RECESSION_RULE, "0.5", Statistic::Recession, 0.4f, false},
        ComparisonCase{"ReputationGreater", RuleName::REPUTATION_RULE, ">1", Statistic::Reputation, 1.5f, true},
        ComparisonCase{"ReputationNeverBelowZero", RuleName::REPUTATION_RULE, "<0", Statistic::Reputation, -3, false},
        ComparisonCase{"ReputationEquals", RuleName::REPUTATION_RULE, "=2", Statistic::Reputation, 2, true},
        ComparisonCase{"IncomeLess", RuleName::INCOME_RULE, "<1", Statistic::Income, 0.65f, true},
        ComparisonCase{"IncomeGreater", RuleName::INCOME_RULE, ">1", Statistic::Income, 0.65f, false},
        ComparisonCase{"ReactionJustAbove", RuleName::REACTION_RULE, ">0.5", Statistic::Reaction, 6001, true},
        ComparisonCase{"ReactionAtHalf", RuleName::REACTION_RULE, ">0.5", Statistic::Reaction, 6000, false},
        ComparisonCase{"ReactionLess", RuleName::REACTION_RULE, "<0.5", Statistic::Reaction, 5999, true},
        ComparisonCase{"ReactionAnyCharacterIsEquality", RuleName::REACTION_RULE, "x0.5", Statistic::Reaction, 6000,
                       true},
        ComparisonCase{"ReactionEqualsSign", RuleName::REACTION_RULE, "=0.5", Statistic::Reaction, 6001, false}),
    CaseName{});

// Perks to buy first, then the rule to ask. The bought ids must be slots of the fixture's tree,
// while params may name ids that the tree lacks.
struct PerkCase {
  std::string name;
  RuleName rule;
  std::string params;
  std::vector<int> bought;
  bool holds;
};

class PerkRuleTest : public ::testing::TestWithParam<PerkCase> {
 protected:
  // The tree carries perks 1001, 1002 and 1003; 1004 is not in it.
  LevelFixture world{{.nations = ContinentNations(), .perkSlots = {1001, 1002, 1003}, .start = Start::Still}};
};

// The state is written straight to the slot, so no price or order of purchase plays a part; a slot
// left out of the list keeps the state the fixture gave it.
TEST_P(PerkRuleTest, LooksAtTheSlotsOfTheTree) {
  const PerkCase& tested = GetParam();
  for (int id : tested.bought) world.slot(id).SetState(PerkSlot::State::Purchased);
  EXPECT_EQ(Holds(world.level(), tested.rule, tested.params), tested.holds);
}

// An id missing from the tree is skipped, so "1001,1004" needs only 1001, but a list with no id in
// the tree fails, even for NOT_REQUARIED_PERKS. The any-rule needs one bought perk unless ":count"
// says otherwise. It counts a repeated id once, so "1001,1001:2" reaches 1 of 2, and a count of
// zero does not hold even with 1001 bought. NOT_REQUARIED_PERKS fails as soon as one listed perk
// is bought.
INSTANTIATE_TEST_SUITE_P(
    Table, PerkRuleTest,
    ::testing::Values(PerkCase{"AllBought", RuleName::REQUARIED_PERKS, "1001,1002", {1001, 1002}, true},
                      PerkCase{"OneNotBought", RuleName::REQUARIED_PERKS, "1001,1002", {1001}, false},
                      PerkCase{"AbsentIdsAreIgnored", RuleName::REQUARIED_PERKS, "1001,1004", {1001}, true},
                      PerkCase{"NoIdInTheTree", RuleName::REQUARIED_PERKS, "1004,1005", {}, false},
                      PerkCase{"AnyTwoOfThree", RuleName::REQUARIED_PERKS_ANY, "1001,1002,1003:2", {1001, 1003}, true},
                      PerkCase{"OnlyOneOfThree", RuleName::REQUARIED_PERKS_ANY, "1001,1002,1003:2", {1002}, false},
                      PerkCase{"AnyOne", RuleName::REQUARIED_PERKS_ANY, "1001,1002", {1002}, true},
                      PerkCase{"AnyNone", RuleName::REQUARIED_PERKS_ANY, "1001,1002", {1003}, false},
                      PerkCase{"RepeatedIdCountsOnce", RuleName::REQUARIED_PERKS_ANY, "1001,1001:2", {1001}, false},
                      PerkCase{"CountZeroNever", RuleName::REQUARIED_PERKS_ANY, "1001:0", {1001}, false},
                      PerkCase{"NotBought", RuleName::NOT_REQUARIED_PERKS, "1001", {1002}, true},
                      PerkCase{"NotButBought", RuleName::NOT_REQUARIED_PERKS, "1001,1002", {1002}, false},
                      PerkCase{"NotInTheTree", RuleName::NOT_REQUARIED_PERKS, "1004", {}, false},
                      // A news that names a bought perk waits for one to name.
                      PerkCase{"OneBoughtPerkToName", RuleName::AMMOUNT_OF_PURCHASED_PERKS, ">0", {1003}, true},
                      PerkCase{"NoBoughtPerkToName", RuleName::AMMOUNT_OF_PURCHASED_PERKS, ">0", {}, false},
                      PerkCase{"PurchasedCountAbove", RuleName::AMMOUNT_OF_PURCHASED_PERKS, ">1", {1001}, false}),
    CaseName{});

// Without a nation code the rule compares followers of all nations with the population of all
// nations, in percent.
TEST(FollowersRuleTest, ComparesTheWorldShareOfTheTotalPopulation) {
  LevelFixture world({.nations = ContinentNations(), .start = Start::Still});
  // Twelve nations of ten million: the world is 120 million.
  world.Follow(NationId::US, 10'000'000);
  world.Follow(NationId::UK, 10'000'000);
  world.Follow(NationId::FR, 10'000'000);
  // Three of twelve equal nations follow: 30 of 120 million is exactly 25 percent. That passes
  // ">24", fails the strict ">25", and shows that "=25" and a bare "25" mean the same.
  EXPECT_TRUE(Holds(world.level(), RuleName::FOLLOWERS_RULE, ">24"));
  EXPECT_FALSE(Holds(world.level(), RuleName::FOLLOWERS_RULE, ">25"));
  EXPECT_TRUE(Holds(world.level(), RuleName::FOLLOWERS_RULE, "=25"));
  EXPECT_TRUE(Holds(world.level(), RuleName::FOLLOWERS_RULE, "25"));
}

// The same followers give different shares: 6 of 10 million is 60 percent of the UK, but only 5
// percent of the world's 120 million, and the US has none. Reading the wrong population would turn
// one of the three answers.
TEST(FollowersRuleTest, ComparesOneNationsOwnShare) {
  LevelFixture world({.nations = ContinentNations(), .start = Start::Still});
  world.Follow(NationId::UK, 6'000'000);
  EXPECT_TRUE(Holds(world.level(), RuleName::FOLLOWERS_RULE, ">50:UK"));
  EXPECT_FALSE(Holds(world.level(), RuleName::FOLLOWERS_RULE, ">50"));
  EXPECT_FALSE(Holds(world.level(), RuleName::FOLLOWERS_RULE, ">50:US"));
}

// The code RU parses, so the gap shows only when the level is asked. "<50" is chosen on purpose: a
// missing nation counted as zero followers would satisfy it, so the false answer proves that
// absence is handled separately.
TEST(FollowersRuleTest, ANationTheLevelLacksDoesNotHoldAndIsLogged) {
  LevelFixture world({.nations = ContinentNations(), .start = Start::Still});
  EXPECT_FALSE(Holds(world.level(), RuleName::FOLLOWERS_RULE, "<50:RU"));
  EXPECT_THAT(world.log().Lines(LogLevel::Error), ::testing::Contains(HasSubstr("no nation RU")));
}

// A date and whether the rule holds on it. The braces of today are day, month, year.
struct DateCase {
  std::string name;
  RuleName rule;
  std::string params;
  DateEntry today;
  bool holds;
};

// The period rows depend on the date the fixture's level starts on, 1 January 2023: 27 days and 2
// months later is 28 March. Another start date in the fixture would shift their expected results.
class CalendarRuleTest : public ::testing::TestWithParam<DateCase> {
 protected:
  LevelFixture world{{.nations = ContinentNations(), .start = Start::Still}};
};

TEST_P(CalendarRuleTest, HoldsOnItsDays) {
  const DateCase& tested = GetParam();
  // The last argument is the same for each row, so only the calendar date can tell the rows apart.
  world.SetDate(tested.today.Day, tested.today.Month, tested.today.Year, 100);
  EXPECT_EQ(Holds(world.level(), tested.rule, tested.params), tested.holds);
}

// EVERY_MONTH holds on the last day of a month whose number divides by the parameter: with 3, 31
// March but neither 30 March nor 31 January. February ends on the 28th even in 2024. EVERY_YEAR
// holds on the last day of a month, be it January or April, in a year that divides by the
// parameter. Zero holds on no day for either rule. PERIOD_AFTER_START includes the target day and
// compares whole dates: 2 April is past 28 March although 2 is less than 28.
INSTANTIATE_TEST_SUITE_P(
    Table, CalendarRuleTest,
    ::testing::Values(DateCase{"QuarterMarch", RuleName::EVERY_MONTH, "3", {31, 3, 2023}, true},
                      DateCase{"QuarterJune", RuleName::EVERY_MONTH, "3", {30, 6, 2023}, true},
                      DateCase{"QuarterSeptember", RuleName::EVERY_MONTH, "3", {30, 9, 2023}, true},
                      DateCase{"QuarterDecember", RuleName::EVERY_MONTH, "3", {31, 12, 2024}, true},
                      DateCase{"QuarterNotTheLastDay", RuleName::EVERY_MONTH, "3", {30, 3, 2023}, false},
                      DateCase{"QuarterOtherMonth", RuleName::EVERY_MONTH, "3", {31, 1, 2023}, false},
                      DateCase{"FebruaryEndsOnThe28th", RuleName::EVERY_MONTH, "2", {28, 2, 2024}, true},
                      DateCase{"MonthZeroNever", RuleName::EVERY_MONTH, "0", {31, 12, 2023}, false},
                      DateCase{"EvenYearJanuary", RuleName::EVERY_YEAR, "2", {31, 1, 2024}, true},
                      DateCase{"EvenYearApril", RuleName::EVERY_YEAR, "2", {30, 4, 2026}, true},
                      DateCase{"EvenYearNotTheLastDay", RuleName::EVERY_YEAR, "2", {30, 1, 2024}, false},
                      DateCase{"OddYear", RuleName::EVERY_YEAR, "2", {31, 1, 2023}, false},
                      DateCase{"YearZeroNever", RuleName::EVERY_YEAR, "0", {31, 1, 2024}, false},
                      DateCase{"AfterStartOnTheTarget", RuleName::PERIOD_AFTER_START, "27.2.0", {28, 3, 2023}, true},
                      DateCase{"AfterStartTheDayBefore", RuleName::PERIOD_AFTER_START, "27.2.0", {27, 3, 2023}, false},
                      DateCase{"AfterStartSmallerDayLater", RuleName::PERIOD_AFTER_START, "27.2.0", {2, 4, 2023}, true},
                      DateCase{"AfterStartNextYear", RuleName::PERIOD_AFTER_START, "0.0.1", {1, 1, 2024}, true},
                      DateCase{"AfterStartNotYetAYear", RuleName::PERIOD_AFTER_START, "0.0.1", {31, 12, 2023}, false}),
    CaseName{});

// News 12 was released twice, and the two dates give different answers. Two months after 1 January
// is 1 March, two months after 1 June is 1 August.
TEST(PeriodAfterNewsTest, MeasuresFromTheLastRelease) {
  LevelFixture world({.nations = ContinentNations(), .start = Start::Still});
  LevelManager& level = world.level();
  auto released = std::make_shared<ReleasedNewsData>();
  // Both entries keep daysFromStart at 0, so the later release can be told only by its date or its
  // place in the list.
  released->news = {
      {.newsId = 12, .nationId = -1, .perkId = 0, .daysFromStart = 0, .day = 1, .month = 1, .year = 2023},
      {.newsId = 12, .nationId = -1, .perkId = 0, .daysFromStart = 0, .day = 1, .month = 6, .year = 2023}};
  level.SetReleasedNewsData(std::move(released));
  world.SetDate(1, 7, 2023, 180);
  // On 1 July the period counted from January is long over; false shows that the June release is
  // the one that counts.
  EXPECT_FALSE(Holds(level, RuleName::PERIOD_AFTER_NEWS, "12,0.2.0"));
  world.SetDate(1, 8, 2023, 211);
  // The target day itself is enough, as with PERIOD_AFTER_START.
  EXPECT_TRUE(Holds(level, RuleName::PERIOD_AFTER_NEWS, "12,0.2.0"));
}

// A period of zero and a date years later would satisfy any release there was, so only the missing
// release can make this false.
TEST(PeriodAfterNewsTest, ANewsNeverReleasedDoesNotHold) {
  LevelFixture world({.nations = ContinentNations(), .start = Start::Still});
  world.SetDate(1, 1, 2030, 2500);
  EXPECT_FALSE(Holds(world.level(), RuleName::PERIOD_AFTER_NEWS, "12,0.0.0"));
}

// A nation counts once its whole population of ten million follows, and the parameter is the
// number of such nations needed.
TEST(CapturedNationsTest, CountsCompletedNations) {
  LevelFixture world({.nations = ContinentNations(), .start = Start::Still});
  world.Follow(NationId::US, 10'000'000);
  world.Follow(NationId::UK, 9'000'000);
  // The UK stands at nine of ten million, so only the US counts and 1 of 2 is too few.
  EXPECT_FALSE(Holds(world.level(), RuleName::CAPTURED_NATIONS, "2"));
  world.Follow(NationId::UK, 10'000'000);
  EXPECT_TRUE(Holds(world.level(), RuleName::CAPTURED_NATIONS, "2"));
}

// One match anywhere in the list is enough: Anarchy is found in second and in first place, and a
// list without it fails.
TEST(IdeologyRuleTest, HoldsForAListedIdeology) {
  LevelFixture world({.ideology = IdeologyType::Anarchy, .nations = ContinentNations(), .start = Start::Still});
  EXPECT_TRUE(Holds(world.level(), RuleName::IDEOLOGY_RULE, "Communism,Anarchy"));
  EXPECT_TRUE(Holds(world.level(), RuleName::IDEOLOGY_RULE, "Anarchy,Communism"));
  EXPECT_FALSE(Holds(world.level(), RuleName::IDEOLOGY_RULE, "Communism,Capitalism"));
}

// Each Holds call makes a fresh check, and its bool adds 0 or 1 to the tally. The ends are exact,
// so 0 and 100 must give 0 and 400 hits with no tolerance.
TEST(ProbabilityRuleTest, ZeroNeverAndHundredAlways) {
  LevelFixture world({.nations = ContinentNations(), .start = Start::Still});
  int zero = 0;
  int hundred = 0;
  int half = 0;
  for (int draw = 0; draw < 400; ++draw) {
    zero += Holds(world.level(), RuleName::PROBABILITY, "0");
    hundred += Holds(world.level(), RuleName::PROBABILITY, "100");
    half += Holds(world.level(), RuleName::PROBABILITY, "50");
  }
  EXPECT_EQ(zero, 0);
  EXPECT_EQ(hundred, 400);
  // For 400 draws at 50 percent the expected count is 200 with a standard deviation of 10, so the
  // limits lie five deviations out: wide enough for chance, narrow enough to notice a skewed draw.
  EXPECT_GT(half, 150);
  EXPECT_LT(half, 250);
}

// A news without rules has no condition to fail, so it passes.
TEST(CheckRulesTest, AnEmptyListHolds) {
  LevelFixture world({.nations = ContinentNations(), .start = Start::Still});
  EXPECT_TRUE(CheckRules(world.level(), world.AddNews(1)));
}

// Rules are checked in the order they were added. Nobody follows on this level, so the first rule
// fails and the probability behind it must not be reached; swapping the two AddRule lines would
// defeat the test.
TEST(CheckRulesTest, StopsAtTheFirstRuleThatDoesNotHold) {
  LevelFixture world({.nations = ContinentNations(), .start = Start::Still});
  NewsItem& news = world.AddNews(1);
  LevelFixture::AddRule(news, RuleName::CAPTURED_NATIONS, "1");
  LevelFixture::AddRule(news, RuleName::PROBABILITY, "100");
  // A copy of the generator, not a reference, taken right before the check. If CheckRules drew a
  // number, the engine's generator would move on while the copy stayed behind, and the next
  // numbers of the two would differ.
  Random before = world.engine().random();
  EXPECT_FALSE(CheckRules(world.level(), news));
  // The probability after the failing rule drew no number.
  EXPECT_EQ(world.engine().random().NextUint32(), before.NextUint32());
}

// A rule whose parameter did not read blocks its news instead of being skipped, and the log names
// the news id and the rule so that the content can be found.
TEST(CheckRulesTest, AParameterThatDidNotReadNeverHoldsAndNamesTheNews) {
  LevelFixture world({.nations = ContinentNations(), .start = Start::Still});
  NewsItem& news = world.AddNews(41);
  // The reference points into news.rules and stays valid only while the vector does not grow, so
  // no further rule may be added before the last use of it.
  RuleParam& rule = news.rules.emplace_back();
  rule.RuleName = RuleName::PROBABILITY;
  rule.Params = "often";
  std::string error;
  // ASSERT ends the test if "often" should read after all, since the checks below rest on a rule
  // left unparsed.
  ASSERT_FALSE(ParseRuleParam(rule, error));
  EXPECT_FALSE(CheckRules(world.level(), news));
  EXPECT_THAT(world.log().Lines(LogLevel::Error), ::testing::Contains(HasSubstr("News 41: rule PROBABILITY")));
}

}  // namespace
}  // namespace manifesto
