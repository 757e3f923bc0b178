#include "app/bots/perk_value.h"

#include <algorithm>
#include <array>

#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "nations/nation.h"
#include "news/country_region_filter.h"
#include "perks/perk_item.h"

namespace manifesto {

namespace {

// The entries of an effect vector, as the news format lists them.
enum Entry : std::size_t {
  kPropaganda,
  kAppeal,
  kCommunity,
  kReaction,
  kReactionGrowth,
  kAppealDecrease,
  kCommunityDecrease,
  kResistance,
  kDiscontent,
  kIncome,
  kReputation,
  kRecession,
  kFake,
  kFear,
  kMilitaryPower,
  kEntries,
};
static_assert(kEntries == kValuedEffectEntries);

// Worth of one money per second over the level, against one point of appeal's growth.
constexpr float kMoneyPerSecond = 2;
// Income per point of community: the classic ideologies and Capitalism earn from followers, the
// others from community alone.
constexpr float kClassicIncomePerCommunity = 2;
constexpr float kOtherIncomePerCommunity = 8;
// A perk that opens others is worth a little for them.
constexpr float kPerDependant = 0.4f;
constexpr float kDecreaseModeCost = 2;
// Worth of slowing the reaction's growth with the reaction still far from its limit.
constexpr float kGrowthRace = 14;
constexpr float kGrowthElsewhere = 8;
constexpr float kMilitarismShare = 0.6f;
constexpr float kPacifismResistance = 20;

}  // namespace

PerkOutlook PerkOutlook::Of(const LevelManager& level) {
  PerkOutlook outlook;
  outlook.reactionShare = level.MaxReaction() > 0 ? level.Reaction() / level.MaxReaction() : 0;
  const int nations = static_cast<int>(level.nations.size());
  outlook.reachedShare = nations > 0 ? static_cast<float>(level.InfectedNationCount()) / static_cast<float>(nations) : 0;
  double population = 0;
  double followers = 0;
  for (const Nation* nation : level.nations) {
    if (!nation) continue;
    population += nation->NationItem().population;
    followers += std::min<double>(nation->nationData.followers, nation->NationItem().population);
  }
  if (population > 0) outlook.unconvertedShare = static_cast<float>(1 - followers / population);
  outlook.reactionGrowthFactor = std::max(0.1f, level.reactionByPerksModifier());
  if (const MyGameManager* game = MyGameManager::Instance()) {
    const IdeologyRules& rules = game->Rules();
    outlook.incomeFromFollowers = rules.incomeFromFollowers;
    outlook.reactionTakesFollowers = rules.losesByFollowers;
    outlook.resistance = rules.resistance;
    outlook.reactionCountsDead = rules.reactionCountsDead;
  }
  return outlook;
}

void PerkOutlook::Aim(const LevelManager& level, const PerkItem& perk) {
  const bool byRegion = perk.countryRegionFilter != CountryRegionFilter::All;
  const bool byWealth = perk.contryWealthFilter != CountryWealthFilter::All;
  if (!byRegion && !byWealth) {
    filterReach = 1;
    return;
  }
  double left = 0;
  double admitted = 0;
  for (const Nation* nation : level.nations) {
    if (!nation) continue;
    const NationItem& item = nation->NationItem();
    const double people = std::max(0, item.population - nation->nationData.followers);
    left += people;
    const bool admits = byRegion ? RegionAdmits(perk.countryRegionFilter, item.continent)
                                 : item.rich == (perk.contryWealthFilter == CountryWealthFilter::Rich);
    if (admits) admitted += people;
  }
  filterReach = left > 0 ? static_cast<float>(admitted / left) : 0;
}

float PerkValue(const PerkItem& perk, const PerkOutlook& outlook) {
  // The nearer the limit, the more a slower reaction is worth; far from it, spreading comes first.
  // Militarism wins only with the reaction at zero, so bringing it down is never a late concern.
  const float share = outlook.resistance ? std::max(outlook.reactionShare, kMilitarismShare) : outlook.reactionShare;
  const float urgency = 0.3f + share * share * 4;
  std::array<float, kEntries> weights{};
  // Spreading wider feeds the reaction: with the reaction high, winning the nations reached comes first.
  // Money is worth what it buys before the end, which is near once few people are left.
  const float left = outlook.unconvertedShare;
  weights[kPropaganda] = 3 + 10 * (1 - outlook.reachedShare) - 14 * outlook.reactionShare;
  weights[kAppeal] = 12;
  weights[kCommunity] =
      left * kMoneyPerSecond * (outlook.incomeFromFollowers ? kClassicIncomePerCommunity : kOtherIncomePerCommunity);
  weights[kReaction] = -20 * urgency;
  // A slower growth lasts the whole level, a cut in the reaction only until it has grown back;
  // where the reaction takes followers, its growth decides the race from the first day.
  weights[kReactionGrowth] =
      -((outlook.reactionTakesFollowers ? kGrowthRace : kGrowthElsewhere) + 8 * urgency) / outlook.reactionGrowthFactor;
  // Under Pacifism the war spares those who resist and kills in proportion to the discontent,
  // and every death is reaction.
  weights[kResistance] = outlook.resistance ? -10 : outlook.reactionCountsDead ? kPacifismResistance : -2;
  weights[kDiscontent] = outlook.resistance || outlook.reactionCountsDead ? -15 : -3;
  weights[kIncome] = left * kMoneyPerSecond;
  weights[kReputation] = 0.5f;
  // A recession bites only once it is high.
  weights[kRecession] = -1;
  weights[kFake] = 0.5f;
  weights[kFear] = 0.5f;
  weights[kMilitaryPower] = 0.05f;

  float value = 0;
  for (std::size_t entry = 0; entry < kEntries; ++entry) {
    // The decrease steps replace a value the level holds; what they do depends on the mode.
    if (entry == kAppealDecrease || entry == kCommunityDecrease) continue;
    float part = weights[entry] * perk.Effect(entry) * outlook.liking[entry];
    if ((entry == kPropaganda || entry == kAppeal) && part > 0) part *= outlook.filterReach;
    value += part;
  }
  if (perk.enableAppealDecreaseMode) value -= kDecreaseModeCost;
  if (perk.enableCommunityDecreaseMode) value -= kDecreaseModeCost;
  if (perk.enableIncomeDecreaseMode) value -= kDecreaseModeCost;
  return value + kPerDependant * static_cast<float>(outlook.dependants);
}

bool SlowsReaction(const PerkItem& perk) { return perk.Effect(kReaction) < 0 || perk.Effect(kReactionGrowth) < 0; }

}  // namespace manifesto
