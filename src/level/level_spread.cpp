// The world's followers and dead as the nations report them, and the selectors and counters over
// the nations.
#include "level/level_spread.h"

#include <algorithm>

#include "level/level_modifier_tables.h"
#include "nations/nation.h"
#include "nations/nation_growth.h"
#include "platform/random.h"
#include "platform/saturating_cast.h"

namespace manifesto {

namespace {

// A null nation has no neighbours, so with null RandomNationApartFrom may return any of the
// nations.
bool IsNeighbor(const Nation* nation, const Nation* candidate) {
  return nation && std::find(nation->neighbors.begin(), nation->neighbors.end(), candidate) != nation->neighbors.end();
}

// From a random index to the end, then once more from the start: the first nation that qualifies.
template <class Predicate>
Nation* ScanFromRandomIndex(LevelSpread::Nations nations, Random& random, Predicate qualifies) {
  const auto count = static_cast<int>(nations.size());
  if (count == 0) return nullptr;
  // The result is used as an index, so this relies on Range leaving out its upper bound.
  const int start = random.Range(0, count);
  for (int index = start; index < count; ++index) {
    if (qualifies(*nations[static_cast<std::size_t>(index)])) return nations[static_cast<std::size_t>(index)];
  }
  // Goes over the whole list again rather than stopping at start; the tail was already turned
  // down, so the extra checks change nothing. With 5 nations and start 3 the order is 3, 4, 0, 1,
  // 2, 3, 4.
  for (int index = 0; index < count; ++index) {
    if (qualifies(*nations[static_cast<std::size_t>(index)])) return nations[static_cast<std::size_t>(index)];
  }
  return nullptr;
}

template <class Predicate>
int CountIf(LevelSpread::Nations nations, Predicate qualifies) {
  return static_cast<int>(std::count_if(nations.begin(), nations.end(), qualifies));
}

}  // namespace

void LevelSpread::CountNations(Nations nations) {
  nationsCount_ = static_cast<int>(nations.size());
  totalPopulation_ = 0;
  for (const Nation* nation : nations) totalPopulation_ += nation->NationItem().population;
}

// Followers and dead.

void LevelSpread::CountFollowers(Nations nations) {
  followers_ = 0;
  // In a collapse the nations' falls add up past an int; the world's rate stops at its limit.
  std::int64_t perSecond = 0;
  for (const Nation* nation : nations) {
    // Clamped after each nation, not once at the end, so the order of the nations matters: reports
    // of -5 and 10 give 10, while 10 and -5 give 5.
    followers_ = std::max<std::int64_t>(0, followers_ + nation->nationData.followers);
    perSecond += nation->followersPerSecond;
  }
  followersPerSecond_ = SaturatedInt(perSecond);
}

void LevelSpread::RecountFollowers(Nations nations) {
  followers_ = 0;
  for (const Nation* nation : nations) followers_ = std::max<std::int64_t>(0, followers_ + nation->nationData.followers);
}

bool LevelSpread::HoldAtLivingPopulation() {
  // Reaching the living population exactly counts too, so with nobody left alive this returns true
  // and holds the followers at 0.
  if (followers_ < totalAlivePopulation_) return false;
  followers_ = std::max<std::int64_t>(0, totalAlivePopulation_);
  return true;
}

double LevelSpread::CountDead(float reaction, int value) {
  // Compared at float precision, to tell a reaction written elsewhere from the rounded copy of
  // this count. Near 8 billion, floats lie 512 apart: with dead_ at 8,000,000,100 the copy reads
  // 8,000,000,000, the two still match, and the 100 are kept. A real mismatch drops the exact
  // count for the given reaction.
  if (static_cast<float>(dead_) != reaction) dead_ = reaction;
  dead_ = std::max(0.0, dead_ + value);
  return dead_;
}

bool LevelSpread::DeadReachLimit(float maxReaction) const {
  return dead_ >= static_cast<double>(maxReaction) || dead_ >= static_cast<double>(totalPopulation_);
}

void LevelSpread::LiveWithinLimit(float maxReaction) {
  // Subtracted as doubles to keep single persons, then saturated to an integer; dead beyond the
  // limit give a negative number here, which HoldAtLivingPopulation treats as 0.
  totalAlivePopulation_ = SaturatingCast<std::int64_t>(static_cast<double>(maxReaction) - dead_);
}

void LevelSpread::RecountLiving(Nations nations) { totalAlivePopulation_ = AlivePopulationCount(nations); }

void LevelSpread::RecountExterminated(Nations nations) {
  // The factor comes from the step table: 12 exterminated nations fall in the step from 10 and
  // give 1.0.
  exterminatedModifier_ = ExterminatedModifierByCount(ExterminatedNationsCount(nations));
}

// Selectors.

Nation* LevelSpread::RandomNation(Nations nations, Random& random) {
  if (nations.empty()) return nullptr;
  return nations[static_cast<std::size_t>(random.Range(0, static_cast<int>(nations.size())))];
}

Nation* LevelSpread::RandomNationApartFrom(Nations nations, Random& random, const Nation* nation) {
  const std::size_t count = nations.size();
  if (count == 0) return nullptr;
  const auto start = static_cast<std::size_t>(random.Range(0, static_cast<int>(count)));
  // The modulo wraps the index, so each nation is tried at most once: with 5 nations and start 3
  // the order is 3, 4, 0, 1, 2.
  for (std::size_t step = 0; step < count; ++step) {
    Nation* candidate = nations[(start + step) % count];
    if (candidate != nation && !IsNeighbor(nation, candidate)) return candidate;
  }
  return nullptr;
}

Nation* LevelSpread::RandomInfectedNation(Nations nations, Random& random) {
  return ScanFromRandomIndex(nations, random, [](const Nation& nation) { return nation.nationData.infected; });
}

Nation* LevelSpread::RandomNotInfectedNation(Nations nations, Random& random) {
  // Extermination is tested separately, so an exterminated nation whose infected flag is unset is
  // not offered.
  return ScanFromRandomIndex(nations, random, [](const Nation& nation) {
    return !nation.nationData.infected && !nation.IsExterminated;
  });
}

Nation* LevelSpread::RandomResistancedNation(Nations nations, Random& random) {
  return ScanFromRandomIndex(nations, random, [](const Nation& nation) { return nation.nationData.resistanced; });
}

// Looks at the resistance flag alone; infection and extermination play no part in the choice.
Nation* LevelSpread::RandomUnresistancedNation(Nations nations, Random& random) {
  return ScanFromRandomIndex(nations, random, [](const Nation& nation) { return !nation.nationData.resistanced; });
}

// Counters.

int LevelSpread::CompletedNationsCount(Nations nations) {
  return CountIf(nations, [](const Nation* nation) { return nation->IsCompleted; });
}

int LevelSpread::ExterminatedNationsCount(Nations nations) {
  return CountIf(nations, [](const Nation* nation) { return nation->IsExterminated; });
}

int LevelSpread::InfectedNationCount(Nations nations) {
  return CountIf(nations, [](const Nation* nation) { return nation->nationData.infected; });
}

int LevelSpread::ResistancedNationsCount(Nations nations) {
  return CountIf(nations, [](const Nation* nation) { return nation->nationData.resistanced; });
}

// A nation that is not exterminated counts, infected or not.
int LevelSpread::AliveNationsCount(Nations nations) {
  return CountIf(nations, [](const Nation* nation) { return !nation->IsExterminated; });
}

std::int64_t LevelSpread::AlivePopulationCount(Nations nations) {
  std::int64_t alive = 0;
  for (const Nation* nation : nations) {
    if (!nation->IsExterminated) alive += nation->AlivePopulation();
  }
  return alive;
}

}  // namespace manifesto
