// The face's side of the spread: the followers' and the dead's events and stored keys, a new
// nation reached when growth stalls, and the end of the level they decide; the selectors and
// counters over the level's nations.

#include "level/level_manager.h"
#include "level/level_modifier_tables.h"
#include "nations/nation.h"
#include "platform/engine.h"
#include "platform/preferences.h"

namespace manifesto {

void LevelManager::AddFollowers(int) {
  spread_.CountFollowers(nations);
  followersChanged.Raise();

  if (!spread_.HoldAtLivingPopulation() && spread_.GrowthStalled() && !Rules().startsInPower && !warMode_) {
    // Growth has stalled: a new nation is reached.
    if (Nation* target = GetRandomNotInfectedNation()) TransitionInfectedCloud(target);
  }

  if (Rules().losesByFollowers && Followers() == 0) {
    EndLevelAfterDelay(false);
    return;
  }
  RecalculateReputation();
}

void LevelManager::AddExterminated(int value) {
  if (Rules().reactionCountsDead) {
    // Pacifism's reaction counts the dead and its limit is the whole population.
    Preferences& preferences = engine().preferences();
    SetReaction(static_cast<float>(spread_.CountDead(Reaction(), value)));
    preferences.SetFloat(keys_.reaction, Reaction());
    if (spread_.DeadReachLimit(MaxReaction())) {
      SetReaction(MaxReaction());
      preferences.SetFloat(keys_.reaction, Reaction());
      spread_.StopGrowth();
      followersChanged.Raise();
      EndLevelAfterDelay(false);
      return;
    }
    spread_.LiveWithinLimit(MaxReaction());
    reactionChanged.Raise();
  } else {
    spread_.RecountLiving(nations);
  }
  reaction_.SetReactionModifier(ReactionModifierByCompleted(CompletedNationsCount()));
  spread_.RecountExterminated(nations);
  engine().preferences().SetFloat(keys_.exterminatedModifier, spread_.ExterminatedModifier());
}

void LevelManager::CheckAliveInfectedNations() {
  for (const Nation* nation : nations) {
    if (!nation->IsExterminated && nation->nationData.infected && !nation->IsCompleted) return;
  }
  // No nation is left to grow in: a new one is reached while any remains.
  if (Nation* target = GetRandomNotInfectedNation()) TransitionInfectedCloud(target);
}

// Selectors and counters.

Nation* LevelManager::GetRandomNation() { return LevelSpread::RandomNation(nations, engine().random()); }

Nation* LevelManager::GetRandomNation(const Nation* nation) {
  return LevelSpread::RandomNationApartFrom(nations, engine().random(), nation);
}

Nation* LevelManager::GetRandomInfectedNation() {
  return LevelSpread::RandomInfectedNation(nations, engine().random());
}

Nation* LevelManager::GetRandomNotInfectedNation() {
  return LevelSpread::RandomNotInfectedNation(nations, engine().random());
}

Nation* LevelManager::GetRandomResistancedNation() {
  return LevelSpread::RandomResistancedNation(nations, engine().random());
}

Nation* LevelManager::GetRandomUnresistancedNation() {
  return LevelSpread::RandomUnresistancedNation(nations, engine().random());
}

Nation* LevelManager::GetNationById(NationId id) const {
  for (Nation* nation : nations) {
    if (nation->NationItem().id == id) return nation;
  }
  return nullptr;
}

int LevelManager::CompletedNationsCount() const { return LevelSpread::CompletedNationsCount(nations); }
int LevelManager::ExterminatedNationsCount() const { return LevelSpread::ExterminatedNationsCount(nations); }
int LevelManager::InfectedNationCount() const { return LevelSpread::InfectedNationCount(nations); }
int LevelManager::ResistancedNationsCount() const { return LevelSpread::ResistancedNationsCount(nations); }
int LevelManager::AliveNationsCount() const { return LevelSpread::AliveNationsCount(nations); }
std::int64_t LevelManager::AlivePopulationCount() const { return LevelSpread::AlivePopulationCount(nations); }

bool LevelManager::CheckNationCompleted(NationId id) const {
  const Nation* nation = GetNationById(id);
  return nation && nation->IsCompleted;
}

}  // namespace manifesto
