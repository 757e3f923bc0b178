#include "app/bots/perk_value.h"

#include <algorithm>
#include <array>

#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "nations/nation.h"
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

// Worth of one money per second over the level, against one point of appeal's growth.
constexpr float kMoneyPerSecond = 2;
// Income per point of community: the classic ideologies and Capitalism earn from followers, the
// others from community alone.
constexpr float kClassicIncomePerCommunity = 2;
constexpr float kOtherIncomePerCommunity = 8;
// A perk for one region or one kind of nation reaches a part of the world.
constexpr float kFilteredShare = 0.4f;
// A perk that opens others is worth a little for them.
constexpr float kPerDependant = 0.4f;
constexpr float kDecreaseModeCost = 2;
constexpr float kMilitarismShare = 0.6f;
constexpr float kPacifismResistance = 20;

}  // namespace

PerkOutlook PerkOutlook::Of(const LevelManager& level) {
  PerkOutlook outlook;
  outlook.reactionShare = level.MaxReaction() > 0 ? level.Reaction() / level.MaxReaction() : 0;
  const int nations = static_cast<int>(level.nations.size());
  outlook.reachedShare = nations > 0 ? static_cast<float>(level.InfectedNationCount()) / static_cast<float>(nations) : 0;
  outlook.reactionGrowthFactor = std::max(0.1f, level.reactionByPerksModifier());
  if (const MyGameManager* game = MyGameManager::Instance()) {
    const IdeologyRules& rules = game->Rules();
    outlook.incomeFromFollowers = rules.incomeFromFollowers;
    outlook.resistance = rules.resistance;
    outlook.reactionCountsDead = rules.reactionCountsDead;
  }
  return outlook;
}

float PerkValue(const PerkItem& perk, const PerkOutlook& outlook) {
  // The nearer the limit, the more a slower reaction is worth; far from it, spreading comes first.
  // Militarism wins only with the reaction at zero, so bringing it down is never a late concern.
  const float share = outlook.resistance ? std::max(outlook.reactionShare, kMilitarismShare) : outlook.reactionShare;
  const float urgency = 0.3f + share * share * 4;
  std::array<float, kEntries> weights{};
  // Spreading wider feeds the reaction: with the reaction high, winning the nations reached comes first.
  weights[kPropaganda] = 3 + 10 * (1 - outlook.reachedShare) - 14 * outlook.reactionShare;
  weights[kAppeal] = 12;
  weights[kCommunity] = kMoneyPerSecond * (outlook.incomeFromFollowers ? kClassicIncomePerCommunity : kOtherIncomePerCommunity);
  weights[kReaction] = -20 * urgency;
  // A slower growth lasts the whole level, a cut in the reaction only until it has grown back.
  weights[kReactionGrowth] = -(8 + 8 * urgency) / outlook.reactionGrowthFactor;
  // Under Pacifism the war spares those who resist and kills in proportion to the discontent,
  // and every death is reaction.
  weights[kResistance] = outlook.resistance ? -10 : outlook.reactionCountsDead ? kPacifismResistance : -2;
  weights[kDiscontent] = outlook.resistance || outlook.reactionCountsDead ? -15 : -3;
  weights[kIncome] = kMoneyPerSecond;
  weights[kReputation] = 0.5f;
  // A recession bites only once it is high.
  weights[kRecession] = -1;
  weights[kFake] = 0.5f;
  weights[kFear] = 0.5f;
  weights[kMilitaryPower] = 0.05f;

  const bool filtered = perk.contryWealthFilter != CountryWealthFilter::All ||
                        perk.countryRegionFilter != CountryRegionFilter::All;
  float value = 0;
  for (std::size_t entry = 0; entry < kEntries; ++entry) {
    // The decrease steps replace a value the level holds; what they do depends on the mode.
    if (entry == kAppealDecrease || entry == kCommunityDecrease) continue;
    float part = weights[entry] * perk.Effect(entry);
    if (filtered && (entry == kPropaganda || entry == kAppeal) && part > 0) part *= kFilteredShare;
    value += part;
  }
  if (perk.enableAppealDecreaseMode) value -= kDecreaseModeCost;
  if (perk.enableCommunityDecreaseMode) value -= kDecreaseModeCost;
  if (perk.enableIncomeDecreaseMode) value -= kDecreaseModeCost;
  return value + kPerDependant * static_cast<float>(outlook.dependants);
}

bool SlowsReaction(const PerkItem& perk) { return perk.Effect(kReaction) < 0 || perk.Effect(kReactionGrowth) < 0; }

float ReactionCut(const PerkItem& perk) { return -perk.Effect(kReaction); }

}  // namespace manifesto
