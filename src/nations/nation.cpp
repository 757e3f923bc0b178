// A nation's creation and start, its operations, and the four routines that change it over time.
#include "nations/nation.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "nations/nation_data_check.h"
#include "nations/nation_growth.h"
#include "nations/nation_markers.h"
#include "nations/nation_resistance_sprite.h"
#include "nations/progress_color.h"
#include "platform/engine.h"
#include "platform/hit_testing.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/record_json.h"

namespace manifesto {

namespace {

constexpr GameSeconds kTickWait{1};
// Spread of a fresh record's random offset of the infection probability.
constexpr float kProbabilitySpread = 0.2f;
constexpr float kNarrowProbabilitySpread = 0.1f;
// Under a classic ideology past its reaction limit, a world of fewer followers than this
// loses them at a fixed pace.
constexpr std::int64_t kFewFollowers = 1000;
// Takes the place of the computed change and does not add to it; the floor of the growth tick
// still applies, so a nation of 30 followers loses 30.
constexpr int kFewFollowersLoss = -50;

// Applies a tick's change within [lowest, highest] and returns the change actually applied.
int ApplyChange(int& followers, std::int64_t change, std::int64_t lowest, std::int64_t highest) {
  // The sum is made in 64 bits so that it cannot overflow an int. With 95 followers, a change of
  // 10 and a highest of 100, the count becomes 100 and the result is 5. `lowest` must not exceed
  // `highest`, which std::clamp requires.
  const std::int64_t before = followers;
  const std::int64_t after = std::clamp(before + change, lowest, highest);
  followers = SaturatedInt(after);
  return SaturatedInt(after - before);
}

float ReactionShare(const LevelManager& level) {
  // Before the level has its limit there is nothing to measure the reaction against.
  return level.MaxReaction() > 0 ? level.Reaction() / level.MaxReaction() : 0.0f;
}

}  // namespace

// Must run before Awake, which keeps rend.color as the default colour and builds the storage key
// from the item's id.
void Nation::SetContent(const manifesto::NationItem& item) {
  nationItem = item;
  startNationColor = item.colors.startNationColor;
  endNationColor = item.colors.endNationColor;
  endNationColorEcologizm = item.colors.endNationColorEcologizm;
  exterminatedColor = item.colors.exterminatedColor;
  rend.color = item.colors.defaultColor;
}

std::int64_t Nation::DeadsCount() const {
  return static_cast<std::int64_t>(nationData.followersDead) + nationData.unfollowersDead;
}

int Nation::AlivePopulation() const { return SaturatedInt(nationItem.population - DeadsCount()); }

void Nation::ActivateCollider(bool enabled) { engine().hitTesting().SetEnabled(collider_, enabled); }

bool Nation::TutorialDone() const { return engine().preferences().GetInt(tutorialKey_, 0) != 0; }

LevelManager* Nation::Level() {
  // Only a level that was found is remembered; while there is none, each call looks again, so
  // callers have to handle null.
  if (!level_) level_ = LevelManager::Instance();
  return level_;
}

// Creation step.

void Nation::Awake() {
  audioSource = &engine().audio();
  // The look is kept before anything redraws the nation, since ClearInfection puts it back.
  defaultColor = rend.color;
  defaultSprite = rend.sprite;
  saveDataName = std::string(keys::NationData.name) + std::string(NationIdName(nationItem.id));
  Preferences& preferences = engine().preferences();
  saveKey_ = preferences.Intern(saveDataName);
  tutorialKey_ = preferences.Intern(keys::Tutorial.name);

  if (const MyGameManager* game = MyGameManager::Instance()) {
    ideology_ = game->Ideology().ideologyType;
    warMode_ = game->WarMode();
  } else {
    LogError("Nation " + saveDataName + ": no game manager; the nation plays Communism");
  }
  if (!Level()) LogError("Nation " + saveDataName + ": no level object; the nation will not change");

  // Comes after the ideology is known: a fresh record computes its modifier from ideology_.
  ReadData();
  ResolveNeighbors();
  ChooseEndColor();
  RegisterCollider();
}

void Nation::ReadData() {
  // Records of a level played during the tutorial are never carried on.
  if (TutorialDone() && FromJson(engine().preferences().GetString(saveKey_), nationData, saveDataName)) {
    CheckStoredNationData(nationData, nationItem.population, saveDataName);
    return;
  }
  CreateData();
}

void Nation::CreateData() {
  const bool inPower = Rules().startsInPower;
  const float spread = Rules().narrowSpreadOffset ? kNarrowProbabilitySpread : kProbabilitySpread;
  // Starts from a blank record, so nothing a failed read may have left in nationData survives.
  nationData = NationData{};
  nationData.isRich = nationItem.rich;
  nationData.randomProbabilityValue = engine().random().Range(-spread, spread);
  nationData.infected = inPower;
  nationData.followers = inPower ? nationItem.population : 0;
  // Reads nationData.isRich, so it has to follow the assignment above.
  UpdateIdeologyModifier();
  SaveData();
}

void Nation::ResolveNeighbors() {
  neighbors.clear();
  const LevelManager* level = Level();
  // An unknown neighbour stays in the list as null, which keeps neighborsCount at the authored
  // number; SumNeighborsFollowers skips the nulls.
  for (NationId id : nationItem.neighbors) neighbors.push_back(level ? level->GetNationById(id) : nullptr);
  neighborsCount = static_cast<int>(neighbors.size());
}

void Nation::ChooseEndColor() {
  const MyGameManager* game = MyGameManager::Instance();
  // Freedom mode comes first: its chosen colour wins even where the ideology has an end colour of
  // its own.
  if (game && game->IsFreedomMode()) {
    // A colour that does not parse leaves the authored one.
    endNationColor.ParseHex(game->FreedomModeData()->IdeologyColor.c_str());
  } else if (Rules().ownEndColor) {
    endNationColor = endNationColorEcologizm;
  }
}

void Nation::RegisterCollider() {
  manifesto::Collider collider;
  // Fewer than three points make no polygon, so such a nation is tapped through a circle around
  // `tr`.
  if (tapShape.size() >= 3) {
    collider.shape = PolygonShape{tapShape};
  } else {
    collider.shape = CircleShape{tr, kFallbackTapRadius};
  }
  collider.tag = tapTag;
  collider.layer = tapLayer;
  collider.owner = this;
  collider_ = engine().hitTesting().Add(std::move(collider));
}

void Nation::OnDestroy() {
  // The stored record must not wait for a source that is going away.
  engine().preferences().Settle(saveKey_);
  if (collider_.generation != 0) engine().hitTesting().Remove(collider_);
  collider_ = {};
}

// Start step.

void Nation::Start() {
  const int population = nationItem.population;
  if (nationData.infected) {
    if (!warMode_) {
      if (Rules().resistance) {
        StartRoutine(ChangingFollowersMilitarizm());
        if (nationData.resistanced) ShowResistanceSprite();
      } else if (nationData.followers >= population && !Rules().completeNationKeepsTicking) {
        // No routine is started for a nation that rests complete; DecreaseFollowers starts its
        // growth when followers are taken away.
        IsCompleted = true;
      } else {
        StartGrowth();
      }
    }
  } else {
    // The watch runs in war mode too, as the war routine never infects a nation. If the nation
    // turns out exterminated below, the watch ends by its own test.
    StartInfectionWatch();
  }

  if (warMode_) {
    if (AlivePopulation() <= 0) {
      IsExterminated = true;
    } else {
      StartRoutine(ChangingPopulationAndFollowers());
    }
    // Only a reached nation can be complete; an empty, unreached one is exterminated, not won.
    if (nationData.infected && nationData.followers >= AlivePopulation()) IsCompleted = true;
  }

  // Extermination is tested first because a reached nation with nobody left also passes the
  // completeness test, with 0 followers against 0 alive.
  if (IsExterminated) {
    Draw(infectedSprite, exterminatedColor);
  } else if (nationData.infected) {
    rend.sprite = infectedSprite;
    if (IsCompleted) {
      rend.color = endNationColor;
    } else {
      ColorByProgress(nationData.followers, AlivePopulation());
    }
  }

  // During the tutorial only the nation it uses can be tapped.
  if (!TutorialDone()) ActivateCollider(nationItem.id == NationId::US);
}

// Operations.

void Nation::Infect() {
  // A second call does nothing, so onInfected is raised once per infection. A running infection
  // watch needs no stopping: it sees the flag after its next wait and ends.
  if (nationData.infected) return;
  nationData.infected = true;
  Draw(infectedSprite, startNationColor);
  // In war mode the war routine already runs for every nation.
  if (!warMode_) StartGrowth();
  SaveData();
  onInfected.Raise();
}

void Nation::IncreaseFollowers(int count) {
  // The count goes in before Infect, so the save and the event there already see the new
  // followers. The cap at the living population follows and is saved again.
  nationData.followers = SaturatedInt(static_cast<std::int64_t>(nationData.followers) + count);
  if (!nationData.infected) Infect();
  nationData.followers = std::min(nationData.followers, AlivePopulation());
  SaveData();
}

void Nation::DecreaseFollowers(int count) {
  // No floor here: the next growth tick brings a negative count back to 0.
  nationData.followers = SaturatedInt(static_cast<std::int64_t>(nationData.followers) - count);
  // Cleared even if the nation is still full; the next growth or war tick decides again. In war
  // mode this also lets WarTick add followers once more.
  IsCompleted = false;
  SaveData();
  // A nation the ideology has not reached does not grow.
  if (!Rules().resistance && !warMode_ && nationData.infected) StartGrowth();
}

void Nation::ClearInfection() {
  if (Rules().resistance) return;
  // Growth is stopped before the counts are reset, so no later tick can give followers back to a
  // nation that is no longer infected.
  StopRoutine(growthRoutine_);
  growthRoutine_ = {};
  IsCompleted = false;
  followersPerSecond = 0;
  // Must be below 1 before the watch starts, because InfectionProbability returns at once for a
  // value that has reached 1.
  infectedProbability = 0;
  nationData.infected = false;
  nationData.followers = 0;
  SaveData();
  Draw(defaultSprite, defaultColor);
  StartInfectionWatch();
}

void Nation::UpdateIdeologyModifier() {
  nationData.ideologyModifier = IdeologyModifier(ideology_, nationData.isRich, nationItem.etatism);
}

void Nation::SaveData() {
  // While the level is paused nothing is stored; the change stays in nationData and goes out with
  // the next save after the pause. Without a level the record is stored.
  if (const LevelManager* level = Level(); level && level->IsPaused()) return;
  storedRecord_.Store(engine().preferences(), saveKey_, nationData);
}

// Without markers the result is null and onComplete is not called, but the sound still plays.
SceneObject* Nation::ShowCompletedSprite(std::function<void(SceneObject*)> onComplete, bool paused) {
  SceneObject* marker = markers ? markers->ShowCompletedMarker(*this, std::move(onComplete), paused) : nullptr;
  if (nationCompletedSound != 0) audioSource->PlayOneShot(nationCompletedSound);
  return marker;
}

void Nation::ShowExplosionSprite(std::function<void()> onComplete) {
  if (markers) {
    markers->ShowExplosion(*this, std::move(onComplete));
  } else if (onComplete) {
    // The callback has to run even when there is nothing to show: Exterminate sets the nation's
    // final colour in it.
    onComplete();
  }
}

void Nation::ShowResistanceSprite() {
  if (markers) markers->ShowResistanceMarker(*this);
}

Routine Nation::ResistanceYield(float delay, std::function<void()> onCompleted) {
  // A nation already resisting ends here without calling onCompleted. Otherwise the flag is set
  // only after the delay, so until then MilitarismTick still counts the nation as not resisting.
  if (nationData.resistanced) co_return;
  co_await GameSeconds{delay};
  ShowResistanceSprite();
  nationData.resistanced = true;
  SaveData();
  if (onCompleted) onCompleted();
}

void Nation::ClearResistance() {
  // Runs when the marker has finished hiding, or at once if there is none, so the nation counts as
  // resisting while the marker goes away. Nothing is stored here; the cleared flag goes out with
  // the next SaveData.
  const auto endResistance = [this] {
    nationData.resistanced = false;
    onCompleted.Raise(this);
  };
  if (resistanceSprite) {
    resistanceSprite->Hide(endResistance);
  } else {
    endResistance();
  }
}

void Nation::StartGrowth() {
  // Start, Infect and DecreaseFollowers can all ask for growth; a second routine beside the first
  // would apply two ticks each second.
  if (engine().routines().IsRunning(growthRoutine_)) return;
  growthRoutine_ = StartRoutine(ChangingFollowers());
}

void Nation::StartInfectionWatch() {
  if (engine().routines().IsRunning(infectionRoutine_)) return;
  infectionRoutine_ = StartRoutine(InfectionProbability());
}

// Routines and their ticks.

std::int64_t Nation::SumNeighborsFollowers() const {
  // Summed in 64 bits, as many int counts together may not fit an int. A negative count lowers the
  // sum: 500 and -20 give 480.
  std::int64_t sum = 0;
  for (const Nation* neighbor : neighbors) {
    if (neighbor) sum += neighbor->nationData.followers;
  }
  return sum;
}

float Nation::EffectiveAppeal(const LevelManager& level) const {
  // The nation's own offset may be negative: 0.1 with an offset of -0.3 counts as 0, not -0.2.
  return std::max(0.0f, level.Appeal() + nationData.addAppeal);
}

float Nation::EffectivePropaganda(const LevelManager& level) const {
  return std::max(0.0f, level.Propaganda() + nationData.addPropaganda);
}

void Nation::ColorByProgress(std::int64_t followers, std::int64_t total) {
  const float share = ProgressShare(followers, total);
  // Keeps the highest share this nation has had, raised before it is used so that `share` is never
  // above it. A nation that falls from 0.6 to 0.4 is coloured from 0.4 and 0.6, which tells a loss
  // from a first climb to 0.4.
  bestShare_ = std::max(bestShare_, share);
  const ProgressColors colors{startNationColor, endNationColor,
                              Color::Lerp(startNationColor, exterminatedColor, kLostDarkening)};
  rend.color = ProgressColor(colors, share, bestShare_).WithAlpha(rend.color.a);
}

// The completeness test stands after the tick, so a nation filled by IncreaseFollowers still gets
// the tick that marks it complete and raises onCompleted. When the routine ends, StartGrowth can
// start a new one.
Routine Nation::ChangingFollowers() {
  while (true) {
    // During the tutorial only the nation it uses grows.
    while (nationItem.id != NationId::US && !TutorialDone()) co_await NextFrame{};
    co_await kTickWait;
    if (LevelManager* level = Level()) GrowthTick(*level);
    co_await NextFrame{};
    if (nationData.followers >= nationItem.population && !Rules().completeNationKeepsTicking) {
      if (!Rules().losesByFollowers) co_return;
      // Imperialism's complete nation rests, but once the world's reaction passes its limit it
      // ticks again and can be lost: otherwise a level past its limit could never end.
      while (nationData.followers >= nationItem.population) {
        LevelManager* level = Level();
        // Leaves only the resting loop; the outer one then goes on with its next tick.
        if (level && ReactionShare(*level) > 1) break;
        co_await kTickWait;
      }
    }
  }
}

void Nation::GrowthTick(LevelManager& level) {
  const int population = nationItem.population;
  neighborsFollowers = SumNeighborsFollowers();
  const int followers = nationData.followers;
  const float modifier = Rules().fullStrengthGrowth ? 1.0f : nationData.ideologyModifier;
  std::int64_t change = TruncatedInt(
      modifier * FollowersGain(neighborsFollowers, EffectiveAppeal(level), EffectivePropaganda(level), followers,
                               kGrowthBase));
  if (Rules().losesByFollowers) {
    const float reactionShare = ReactionShare(level);
    change -= ReactionLoss(reactionShare, level.Reputation(), followers);
    if (reactionShare > 1 && level.Followers() < kFewFollowers) change = kFewFollowersLoss;
  }
  // Stores the change that was really applied. A count of -40 left by DecreaseFollowers comes back
  // to 0 here, so with a change of 5 the reported value is 40. The std::max keeps the upper bound
  // from falling below the lower one.
  followersPerSecond = ApplyChange(nationData.followers, change, 0, std::max(population, 0));
  ColorByProgress(nationData.followers, population);
  followersChanged.Raise(followersPerSecond);

  if (nationData.followers < population) {
    IsCompleted = false;
  } else {
    IsCompleted = true;
    // Raised on each tick that finds the nation full, so where a complete nation keeps ticking,
    // listeners get it again and again.
    onCompleted.Raise(this);
    rend.color = endNationColor;
    // The flag is part of the stored record, so a nation loaded again does not show its marker a
    // second time.
    if (!nationData.completedSpriteShowed && engine().preferences().GetInt(tutorialKey_, 0) == 1) {
      ShowCompletedSprite();
      nationData.completedSpriteShowed = true;
    }
  }
  SaveData();
}

Routine Nation::ChangingFollowersMilitarizm() {
  while (true) {
    co_await kTickWait;
    if (LevelManager* level = Level()) MilitarismTick(*level);
    co_await NextFrame{};
  }
}

void Nation::MilitarismTick(LevelManager& level) {
  neighborsFollowers = SumNeighborsFollowers();
  // MilitarismFollowers gives the new total and not a change, so the old count is subtracted
  // before ApplyChange bounds it.
  const std::int64_t next = MilitarismFollowers(neighborsFollowers, EffectiveAppeal(level), nationData.followers,
                                                ReactionShare(level), nationData.resistanced);
  // No floor: the reaction wears a Militarism nation down without end.
  followersPerSecond = ApplyChange(nationData.followers, next - nationData.followers,
                                   std::numeric_limits<int>::min(), nationItem.population);
  ColorByProgress(nationData.followers, nationItem.population);
  followersChanged.Raise(followersPerSecond);
  SaveData();
}

Routine Nation::ChangingPopulationAndFollowers() {
  while (true) {
    // Tested before each wait, so the nation is exterminated on the pass after the tick that took
    // its last living people.
    if (DeadsCount() >= nationItem.population) {
      Exterminate();
      co_return;
    }
    co_await kTickWait;
    if (LevelManager* level = Level()) WarTick(*level);
    co_await NextFrame{};
  }
}

void Nation::WarTick(LevelManager& level) {
  neighborsFollowers = SumNeighborsFollowers();
  // Both counts are taken before anything changes, so the deaths and the gain of this tick are
  // worked out from the same state.
  const int followers = nationData.followers;
  const int alive = AlivePopulation();
  const WarConditions conditions{
      .reactionModifier = level.ReactionModifier(),
      .exterminatedModifier = level.ExterminatedModifier(),
      .probabilityDiscontent = level.ProbabilityDiscontent(),
      .difficultModificator = level.DifficultModificator(),
      .resistanceProbability = level.ResistanceProbability(),
  };
  WarDeaths deaths = level.StopedReactionMode()
                         ? WarDeaths{}
                         : WarDeathsPerSecond(conditions, nationItem.votes, followers, nationItem.population);
  // No more can die than live: otherwise the counts overshoot the population and the war's
  // reaction counts dead who never lived.
  deaths.followers = std::clamp(deaths.followers, 0, std::max(0, std::min(followers, alive)));
  // Unfollowers can only die from those the followers' deaths leave: with 10 alive, 8 of them
  // followers, deaths of 12 and 5 become 8 and 2. The inner max keeps the bound at 0 or above, as
  // followers can be negative in war mode.
  deaths.unfollowers = std::clamp(deaths.unfollowers, 0, std::max(0, alive - deaths.followers));
  followersDeadPerSecond = deaths.followers;
  unfollowersDeadPerSecond = deaths.unfollowers;

  // An unreached or complete nation gains nobody and only loses its dead; a reached, incomplete
  // one gets its growth minus the dead instead.
  std::int64_t change = -static_cast<std::int64_t>(followersDeadPerSecond);
  if (nationData.infected && !IsCompleted) {
    change = TruncatedInt(FollowersGain(neighborsFollowers, EffectiveAppeal(level), EffectivePropaganda(level),
                                        followers, kWarGrowthBase) -
                          static_cast<float>(followersDeadPerSecond));
    ColorByProgress(followers, alive);
  }
  // The deaths of this tick count only after the new followers are bounded.
  followersPerSecond = ApplyChange(nationData.followers, change, std::numeric_limits<int>::min(), alive);
  nationData.followersDead += followersDeadPerSecond;
  nationData.unfollowersDead += unfollowersDeadPerSecond;

  followersChanged.Raise(followersPerSecond);
  deadsChanged.Raise(followersDeadPerSecond + unfollowersDeadPerSecond);

  // AlivePopulation already lacks this tick's dead: 90 followers of 100 alive who gain 6 while 5
  // unfollowers die stand at 96 of 95, which is complete. The test for living people keeps a
  // nation that has just died out from being won. As IsCompleted is checked, the event comes once
  // until the flag is cleared.
  if (nationData.infected && !IsCompleted && AlivePopulation() > 0 && nationData.followers >= AlivePopulation()) {
    IsCompleted = true;
    rend.color = endNationColor;
    ShowCompletedSprite();
    onCompleted.Raise(this);
  }
  SaveData();
}

void Nation::Exterminate() {
  IsExterminated = true;
  followersPerSecond = 0;
  nationData.followers = 0;
  // Takes the whole remainder, so the dead add up to exactly the population: of 1000 with 300 dead
  // followers, 700 are unfollowers.
  nationData.unfollowersDead = SaturatedInt(nationItem.population - static_cast<std::int64_t>(nationData.followersDead));
  SaveData();
  // The colour waits for the explosion to report its end, while the record is already saved and
  // the events below do not wait.
  ShowExplosionSprite([this] { Draw(infectedSprite, exterminatedColor); });
  followersChanged.Raise(0);
  onExterminated.Raise();
}

Routine Nation::InfectionProbability() {
  if (nationData.infected || infectedProbability >= 1 || IsExterminated) co_return;
  while (infectedProbability < 1 && !IsExterminated) {
    co_await kTickWait;
    // A nation reached some other way needs no probability; if it is cleared later, it gets a fresh watch.
    if (nationData.infected) co_return;
    neighborsFollowers = SumNeighborsFollowers();
    if (LevelManager* level = Level()) {
      // Computed anew each tick and not added up, so it can also fall when propaganda or the
      // neighbours' followers do.
      infectedProbability =
          InfectionProbabilityValue(nationData.randomProbabilityValue, EffectivePropaganda(*level), neighborsFollowers);
    }
    SaveData();
    co_await NextFrame{};
  }
  // Tested again because the nation may have been reached during the last frame wait. The watch
  // only asks for a cloud and leaves the nation uninfected; Infect is what changes it.
  if (!nationData.infected && !IsExterminated) infectedCloudRequested.Raise(this);
}

}  // namespace manifesto
