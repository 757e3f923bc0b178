// The level's state: statistic rules, thresholds, difficulty limits and reputation.
#include "level/level_manager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"

namespace manifesto {

namespace {

// Holds the rules by which the level's statistics are written and read. Setters put a value into
// stats_ or spread_, and those for propaganda and appeal then ask reaction_ whether a threshold
// was passed, which stores a flag and announces a news item. Reputation is recounted from
// followers and population and stored as two separate parts. The difficulty table supplies the
// reaction limit and the factor that ApplyDifficultyLimits copies into stats_.
constexpr float kStatisticFloor = LevelStatistics::kStatisticFloor;
// Each full share of the world's population that follows costs a point of reputation.
constexpr float kReputationShareStep = 0.02f;

struct DifficultyRow {
  float militarismReaction;
  float classicReaction;
  float otherReaction;  // Capitalism, Pacifism and Freedom mode before their own limits
  float modificator;
};

// RowFor indexes this by the numeric value of GameDifficult, so the rows must keep the enum's
// order.
constexpr std::array<DifficultyRow, kDifficultyCount> kDifficultyTable{{
    {18000, 20000, 28000, 0.5f},   // Easy
    {14000, 12000, 15000, 0.75f},  // Normal
    {10000, 6000, 7200, 1.0f},     // Hard
}};

// A difficulty outside the table reads as Easy.
const DifficultyRow& RowFor(GameDifficult difficult) {
  // A negative value wraps to a huge index here, so the single upper-bound test below catches it
  // too.
  const auto index = static_cast<std::size_t>(difficult);
  return kDifficultyTable[index < kDifficultyTable.size() ? index : 0];
}

// The floor comes first so that a NaN written by mistake reads as the floor.
float AtLeast(float floor, float value) { return std::max(floor, value); }

}  // namespace

LevelManager* LevelManager::Instance() { return Engine::Current().Instance<LevelManager>(); }

const IdeologyRules& LevelManager::GameRules() const {
  // Static, because the function returns a reference that must outlive the call.
  static constexpr IdeologyRules kNoExceptions{};
  const MyGameManager* game = MyGameManager::Instance();
  return game ? game->Rules() : kNoExceptions;
}

float LevelManager::Propaganda() const {
  // The fixed value only masks the statistic: stats_ still holds whatever SetPropaganda stored.
  return GameRules().fixedPropaganda ? kMilitarismPropaganda : stats_.propaganda.Value();
}

void LevelManager::SetPropaganda(float value) {
  stats_.propaganda.Set(value);
  // While the maximum mode runs, the threshold is tested against the value kept behind it, so the
  // temporary boost alone cannot trigger the reaction.
  const float real = modes_.MaximumPropagandaMode() ? modes_.PropagandaValidValue() : stats_.propaganda.Value();
  if (!reaction_.PropagandaPassesThreshold(real)) return;
  // Written before the news check, so the completed reaction is stored even when there is no news
  // to announce.
  WriteFlag(engine().preferences(), keys::PropagandaReactionCompleted, true);
  if (!propagandaReactionNews) {
    LogError("LevelManager: no propaganda reaction news to announce");
    return;
  }
  AnnounceNews(*propagandaReactionNews);
}

void LevelManager::SetAppeal(float value) {
  stats_.appeal.Set(value);
  const float real = modes_.MaximumAppealMode() ? modes_.AppealValidValue() : stats_.appeal.Value();
  if (!reaction_.AppealPassesThreshold(real)) return;
  WriteFlag(engine().preferences(), keys::AppealReactionCompleted, true);
  if (appealReactionNews.empty()) {
    LogError("LevelManager: no appeal reaction news to announce");
    return;
  }
  const int index = engine().random().Range(0, static_cast<int>(appealReactionNews.size()));
  // A null entry announces nothing, though the flag is already stored.
  if (NewsItem* news = appealReactionNews[static_cast<std::size_t>(index)]) AnnounceNews(*news);
}

void LevelManager::SetCommunity(float value) { stats_.community.Set(value); }

void LevelManager::SetReaction(float value) { stats_.reaction.Set(value); }

void LevelManager::SetFollowers(std::int64_t value) { spread_.SetFollowers(value); }

void LevelManager::SetProbabilityDiscontent(float value) {
  // With bounded rules the result stays between kStatisticFloor and 1: 1.3 becomes 1, and NaN
  // becomes the floor. Otherwise the value is passed on as given.
  stats_.probabilityDiscontent.Set(
      GameRules().boundedWarProbabilities ? std::min(1.0f, AtLeast(kStatisticFloor, value)) : value);
}

void LevelManager::SetResistanceProbability(float value) {
  // The bounded range here is 0 to 0.99, so 1.2 becomes 0.99.
  stats_.resistanceProbability.Set(GameRules().boundedWarProbabilities ? std::min(0.99f, AtLeast(0, value)) : value);
}

float LevelManager::Reputation() const {
  // Only the sum is floored: a bonus of 5 with a calculated -2 gives 3, while a bonus of 1 gives 0
  // and reputationCalculated stays -2.
  return AtLeast(0, stats_.reputationCalculated + stats_.reputationBonus.Value());
}

float LevelManager::ReactionLimit(IdeologyType ideology, GameDifficult difficult) {
  const DifficultyRow& row = RowFor(difficult);
  // The ideology picks the column and the difficulty the row: a Classic ideology on Normal gets
  // 12000, a Militarism one on Hard 10000.
  switch (RulesOf(ideology).reactionLimitRow) {
    case ReactionLimitRow::Classic: return row.classicReaction;
    case ReactionLimitRow::Militarism: return row.militarismReaction;
    case ReactionLimitRow::Other: break;
  }
  return row.otherReaction;
}

float LevelManager::DifficultModificatorFor(GameDifficult difficult) { return RowFor(difficult).modificator; }

void LevelManager::ApplyDifficultyLimits() {
  const MyGameManager* game = MyGameManager::Instance();
  if (!game) {
    LogError("LevelManager: no game manager; the difficulty limits keep their defaults");
    return;
  }
  // Set in Freedom mode as well; only the factor below is skipped there.
  stats_.maxReaction = ReactionLimit(game->Ideology().ideologyType, game->Difficult());
  // Freedom mode has no difficulty choice: its factor stays at the default.
  if (!game->IsFreedomMode()) stats_.difficultModificator = DifficultModificatorFor(game->Difficult());
}

float LevelManager::CalculatedReputation(std::int64_t followersCount, std::int64_t population) {
  if (population <= 0) return 0;
  const float share = static_cast<float>(followersCount) / static_cast<float>(population);
  // Also returns a plain 0 for small shares, where negating the truncated quotient would give -0.
  if (!(share >= kReputationShareStep)) return 0;
  // With 50 followers among 1000 the share is 0.05, the quotient about 2.5 and the result -2.
  return -std::trunc(share / kReputationShareStep);
}

void LevelManager::RecalculateReputation() {
  stats_.reputationCalculated = CalculatedReputation(Followers(), TotalPopulation());
  // Every nation's tick comes here: the keys are interned.
  Preferences& preferences = engine().preferences();
  // The parts are stored rather than Reputation(), whose floor at 0 would lose any shortfall.
  preferences.SetFloat(keys_.reputationBonus, stats_.reputationBonus.Value());
  preferences.SetFloat(keys_.reputationCalculated, stats_.reputationCalculated);
}

}  // namespace manifesto
