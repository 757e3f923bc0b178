#include "app/bots/planner_bot.h"

#include <algorithm>
#include <cmath>

#include "app/bots/perk_value.h"
#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "nations/nation.h"
#include "nations/nation_growth.h"
#include "perks/perk_item.h"
#include "perks/perk_slot.h"
#include "platform/engine.h"

namespace manifesto {

namespace {

// A player looks at the level a few times a second, not every frame.
constexpr int kFramesPerLook = 6;
// An affordable perk this close to the best one's worth for its price is bought instead of saving.
constexpr float kGoodEnough = 0.6f;
// A perk worth less than this for each unit of its price is not bought: the money does more
// waiting for a perk the level needs, and the level may well be won without it.
constexpr float kWorthPerPrice = 0.005f;
// How far one planner's liking for a perk, and for a kind of effect, strays from another's.
constexpr float kTasteSpread = 0.4f;
constexpr float kStyleSpread = 0.5f;
// From this share of its limit the reaction comes first.
constexpr float kReactionAlarm = 0.7f;
// The reaction's pace is measured over this many days and projected this far ahead.
constexpr int kPaceDays = 5;
constexpr float kLookAheadDays = 30;
// The war operations' odds, as the level tells the player.
constexpr float kCoupThreshold = 0.7f;
constexpr int kPowerPerCoupStep = 25;
constexpr int kPowerPerVote = 10;

float FollowerShare(const Nation& nation) {
  const int population = nation.NationItem().population;
  return population > 0 ? static_cast<float>(nation.nationData.followers) / static_cast<float>(population) : 1;
}

// The number of slots whose perk requires `perkId`.
int Dependants(const LevelManager& level, int perkId) {
  int count = 0;
  for (const PerkSlot* slot : level.slotsData()) {
    const PerkItem* perk = slot ? slot->GetPerkItem() : nullptr;
    if (!perk) continue;
    for (int required : perk->requiredPerks) count += required == perkId ? 1 : 0;
  }
  return count;
}

// A well-mixed 64-bit value of `value` (splitmix64's finaliser).
std::uint64_t Mixed(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

// From -1 to 1, the same for the same seed and key.
float Draw(std::uint64_t seed, std::uint64_t key) {
  const std::uint64_t draw = Mixed(Mixed(seed) ^ key);
  return 2 * static_cast<float>(draw >> 40) / static_cast<float>(1ull << 24) - 1;
}

// Keys of the style's draws, apart from the perk ids.
constexpr std::uint64_t kStyleKey = 1ull << 32;

}  // namespace

PlannerBot::PlannerBot(std::uint64_t seed) : seed_(seed) {
  for (std::size_t entry = 0; entry < style_.size(); ++entry) style_[entry] = 1 + kStyleSpread * Draw(seed, kStyleKey + entry);
}

float PlannerBot::Taste(int perkId) const {
  return 1 + kTasteSpread * Draw(seed_, static_cast<std::uint64_t>(perkId));
}

const Nation* PlannerBot::ChooseFirstNation(const LevelManager& level) const {
  const MyGameManager* game = MyGameManager::Instance();
  const IdeologyType ideology = game ? game->Ideology().ideologyType : IdeologyType::Communism;
  const Nation* best = nullptr;
  float bestValue = 0;
  for (const Nation* nation : level.nations) {
    if (!nation) continue;
    const NationItem& item = nation->NationItem();
    // Followers grow in proportion to themselves, so a big nation fills only a little slower than
    // a small one, pulls its neighbours harder and earns more.
    float reach = std::sqrt(static_cast<float>(item.population));
    for (NationId id : item.neighbors) {
      if (const Nation* neighbour = level.GetNationById(id)) {
        reach += 0.5f * std::sqrt(static_cast<float>(neighbour->NationItem().population));
      }
    }
    // The ideology's strength there multiplies the growth rate itself, which sets how soon the
    // nation is full and pulls the next: it counts for more than the people.
    const float strength = IdeologyModifier(ideology, item.rich, item.etatism);
    const float value = strength * strength * strength * reach / (1 + 0.15f * static_cast<float>(item.votes));
    if (!best || value > bestValue) {
      best = nation;
      bestValue = value;
    }
  }
  return best;
}

void PlannerBot::Play(Engine& engine, LevelManager& level) {
  if (action_.Active()) {
    action_.Feed(engine.input());
    return;
  }
  if (++frame_ % kFramesPerLook != 0) return;
  if (UseWarOperation(engine, level) || RemoveResistance(engine, level)) {
    action_.Feed(engine.input());
    return;
  }
  if (PerkSlot* slot = ChoosePerk(level)) BuyPerk(level, *slot);
}

bool PlannerBot::UseWarOperation(Engine& engine, LevelManager& level) {
  const bool coupReady = MapAction::WarOperationReady(level, MapAction::Kind::StateCoup);
  const bool operationReady = MapAction::WarOperationReady(level, MapAction::Kind::MilitaryOperation);
  if (!coupReady && !operationReady) return false;
  // The biggest nation still to win where the operation is sure to succeed.
  const int coupFactor = level.MilitaryPower() / kPowerPerCoupStep + 1;
  const Nation* coupTarget = nullptr;
  const Nation* operationTarget = nullptr;
  auto bigger = [](const Nation* current, const Nation* candidate) {
    return !current || candidate->NationItem().population > current->NationItem().population;
  };
  for (const Nation* nation : level.nations) {
    if (!nation || level.CheckNationCompleted(nation->NationItem().id) || nation == level.stateCoupInUseNation() ||
        nation == level.militaryOperationInUseNation()) {
      continue;
    }
    if (coupReady && nation->nationData.infected && FollowerShare(*nation) * static_cast<float>(coupFactor) >= kCoupThreshold &&
        bigger(coupTarget, nation)) {
      coupTarget = nation;
    }
    if (operationReady && level.MilitaryPower() - nation->NationItem().votes * kPowerPerVote > 0 &&
        bigger(operationTarget, nation)) {
      operationTarget = nation;
    }
  }
  if (operationTarget && action_.Start(engine, level, MapAction::Kind::MilitaryOperation, *operationTarget)) return true;
  return coupTarget && action_.Start(engine, level, MapAction::Kind::StateCoup, *coupTarget);
}

bool PlannerBot::RemoveResistance(Engine& engine, LevelManager& level) {
  if (level.Money() < level.ResistancePrice()) return false;
  for (const Nation* nation : level.nations) {
    if (nation && nation->nationData.resistanced &&
        action_.Start(engine, level, MapAction::Kind::ResistanceRemoval, *nation)) {
      return true;
    }
  }
  return false;
}

float PlannerBot::ProjectedReactionShare(const LevelManager& level) {
  const int day = level.TimeManager() ? level.TimeManager()->DaysFromStart : 0;
  if (measuredDay_ < 0 || day >= measuredDay_ + kPaceDays) {
    if (measuredDay_ >= 0) reactionPerDay_ = (level.Reaction() - measuredReaction_) / static_cast<float>(day - measuredDay_);
    measuredDay_ = day;
    measuredReaction_ = level.Reaction();
  }
  if (!(level.MaxReaction() > 0)) return 0;
  return (level.Reaction() + std::max(0.0f, reactionPerDay_) * kLookAheadDays) / level.MaxReaction();
}

PerkSlot* PlannerBot::ChoosePerk(LevelManager& level) {
  PerkOutlook outlook = PerkOutlook::Of(level);
  outlook.liking = style_;
  // A player looks at where the reaction is heading, not only where it stands.
  outlook.reactionShare = std::max(outlook.reactionShare, ProjectedReactionShare(level));
  const bool alarm = outlook.reactionShare >= kReactionAlarm;
  PerkSlot* best = nullptr;
  float bestRatio = 0;
  PerkSlot* bestAffordable = nullptr;
  float bestAffordableRatio = 0;
  for (PerkSlot* slot : level.slotsData()) {
    if (!slot || slot->SlotState() != PerkSlot::State::Accessible) continue;
    const PerkItem* perk = slot->GetPerkItem();
    if (!perk || perk->price <= 0) continue;
    if (alarm && !SlowsReaction(*perk)) continue;
    outlook.dependants = Dependants(level, perk->id);
    outlook.Aim(level, *perk);
    const float price = static_cast<float>(perk->price);
    const float worth = PerkValue(*perk, outlook) * Taste(perk->id);
    if (worth < kWorthPerPrice * price) continue;
    // Money buys one perk or another: the most worth for each unit of it comes first.
    const float ratio = worth / price;
    if (!best || ratio > bestRatio) {
      best = slot;
      bestRatio = ratio;
    }
    if (static_cast<float>(perk->price) <= level.Money() && (!bestAffordable || ratio > bestAffordableRatio)) {
      bestAffordable = slot;
      bestAffordableRatio = ratio;
    }
  }
  if (best && static_cast<float>(best->GetPerkItem()->price) <= level.Money()) return best;
  return bestAffordable && bestAffordableRatio >= kGoodEnough * bestRatio ? bestAffordable : nullptr;
}

}  // namespace manifesto
