// The spread of the idea over the nations: the world's followers and dead as the nations report
// them, and the selectors and counters over the nations (level_spread.cpp); the level's face raises
// the events, stores the keys and ends the level (level_followers.cpp) and flies the clouds
// (level_clouds.cpp). Owns: the world's followers and the followers won per second, the whole and
// the living population, Pacifism's dead summed exactly, the factor of extermination, the number of
// nations, and the first nation: which one it is and whether it is complete.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace manifesto {

class Nation;
class Random;

class LevelSpread {
 public:
  using Nations = std::span<Nation* const>;

  std::int64_t Followers() const { return followers_; }
  void SetFollowers(std::int64_t value) { followers_ = std::max<std::int64_t>(0, value); }
  int FollowersPerSecond() const { return followersPerSecond_; }
  void SetFollowersPerSecond(int value) { followersPerSecond_ = value; }
  std::int64_t TotalPopulation() const { return totalPopulation_; }
  std::int64_t TotalAlivePopulation() const { return totalAlivePopulation_; }
  void SetTotalAlivePopulation(std::int64_t value) { totalAlivePopulation_ = value; }
  float ExterminatedModifier() const { return exterminatedModifier_; }
  void SetExterminatedModifier(float value) { exterminatedModifier_ = value; }
  int NationsCount() const { return nationsCount_; }
  bool FirstNationIsCompleted() const { return firstNationIsCompleted_; }
  void SetFirstNationIsCompleted(bool value) { firstNationIsCompleted_ = value; }
  // NationId of the first nation; -1 until chosen.
  int FirstSelectedNationIndex() const { return firstSelectedNationIndex_; }
  void SetFirstSelectedNationIndex(int value) { firstSelectedNationIndex_ = value; }

  // At start: the number of nations, and their whole population, living as well.
  void CountNations(Nations nations);
  // Growth ends: no follower is won any more.
  void StopGrowth() { followersPerSecond_ = 0; }

  // Recounts the world's followers and their rate from the nations' reports.
  void CountFollowers(Nations nations);
  // The followers alone, as a resumed level starts.
  void RecountFollowers(Nations nations);
  // Holds the followers at the living population once they reach it; true then.
  bool HoldAtLivingPopulation();
  // Growth stalls when, after the first nation, no follower is won.
  bool GrowthStalled() const { return firstNationIsCompleted_ && followersPerSecond_ == 0; }

  // Pacifism's reaction counts the dead. Billions do not fit a float to the person: the dead are
  // summed exactly and the reaction is their copy, or small reports would round away and the last
  // dead would never reach the limit. `reaction` written elsewhere is taken over first; gives the
  // new count.
  double CountDead(float reaction, int value);
  // The dead reach the reaction's limit or the whole population.
  bool DeadReachLimit(float maxReaction) const;
  // The living are the limit less the dead.
  void LiveWithinLimit(float maxReaction);
  // Everywhere else the living are the nations' own, and the factor follows the dead nations.
  void RecountLiving(Nations nations);
  void RecountExterminated(Nations nations);

  // Selectors; each gives null when no nation qualifies.
  static Nation* RandomNation(Nations nations, Random& random);
  // Neither `nation` nor one of its neighbours.
  static Nation* RandomNationApartFrom(Nations nations, Random& random, const Nation* nation);
  static Nation* RandomInfectedNation(Nations nations, Random& random);
  static Nation* RandomNotInfectedNation(Nations nations, Random& random);
  static Nation* RandomResistancedNation(Nations nations, Random& random);
  static Nation* RandomUnresistancedNation(Nations nations, Random& random);

  static int CompletedNationsCount(Nations nations);
  static int ExterminatedNationsCount(Nations nations);
  static int InfectedNationCount(Nations nations);
  static int ResistancedNationsCount(Nations nations);
  static int AliveNationsCount(Nations nations);
  static std::int64_t AlivePopulationCount(Nations nations);

 private:
  std::int64_t followers_ = 0;
  int followersPerSecond_ = 0;
  std::int64_t totalPopulation_ = 0;
  std::int64_t totalAlivePopulation_ = 0;
  double dead_ = 0;
  float exterminatedModifier_ = 0;
  int nationsCount_ = 0;
  bool firstNationIsCompleted_ = false;
  int firstSelectedNationIndex_ = -1;
};

}  // namespace manifesto
