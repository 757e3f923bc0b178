// The world's followers and dead as the nations report them, the spread of the ideology by
// infection clouds, the decorative information clouds, and the selectors and counters over nations.
#include <algorithm>
#include <array>
#include <cmath>

#include "level/level_manager.h"
#include "level/level_modifier_tables.h"
#include "nations/map_sprite.h"
#include "nations/nation.h"
#include "nations/nation_growth.h"
#include "nations/pools_manager.h"
#include "platform/catmull_rom_path.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/saturating_cast.h"
#include "platform/tween_manager.h"

namespace manifesto {

namespace {

// Game seconds of a cloud's flight: fade in, fly, fade out.
constexpr float kCloudFade = 0.3f;
constexpr float kCloudFlight = 1;
// How far the flight bows to one side of the straight line, in map units (the map is 2000 wide).
constexpr float kCloudBow = 40;
constexpr float kCloudInterval = 0.85f;
// A flight is one sequence of three tweens (fade in, path, fade out), the path through three
// waypoints (source, bow, target).
constexpr std::size_t kTweensPerFlight = 4;
constexpr std::size_t kFlightSteps = 3;
constexpr std::size_t kFlightWaypoints = 3;

bool IsNeighbor(const Nation* nation, const Nation* candidate) {
  return nation && std::find(nation->neighbors.begin(), nation->neighbors.end(), candidate) != nation->neighbors.end();
}

}  // namespace

// Followers and dead.

void LevelManager::AddFollowers(int) {
  followers = 0;
  // In a collapse the nations' falls add up past an int; the world's rate stops at its limit.
  std::int64_t perSecond = 0;
  for (const Nation* nation : nations) {
    followers = std::max<std::int64_t>(0, followers + nation->nationData.followers);
    perSecond += nation->followersPerSecond;
  }
  spread_.FollowersPerSecond = SaturatedInt(perSecond);
  followersChanged.Raise();

  if (followers >= spread_.TotalAlivePopulation) {
    followers = std::max<std::int64_t>(0, spread_.TotalAlivePopulation);
  } else if (spread_.FirstNationIsCompleted && spread_.FollowersPerSecond == 0 && !Rules().startsInPower && !warMode_) {
    // Growth has stalled: a new nation is reached.
    if (Nation* target = GetRandomNotInfectedNation()) TransitionInfectedCloud(target);
  }

  if (Rules().losesByFollowers && followers == 0) {
    EndLevelAfterDelay(false);
    return;
  }
  RecalculateReputation();
}

void LevelManager::AddExterminated(int value) {
  if (Rules().reactionCountsDead) {
    // Pacifism's reaction counts the dead and its limit is the whole population. Billions do not
    // fit a float to the person: the dead are summed exactly and the reaction is their copy, or
    // small reports would round away and the last dead would never reach the limit.
    Preferences& preferences = engine().preferences();
    if (static_cast<float>(pacifismDead_) != Reaction()) pacifismDead_ = Reaction();  // written elsewhere
    pacifismDead_ = std::max(0.0, pacifismDead_ + value);
    SetReaction(static_cast<float>(pacifismDead_));
    preferences.SetFloat(keys_.reaction, Reaction());
    if (pacifismDead_ >= static_cast<double>(MaxReaction()) || pacifismDead_ >= static_cast<double>(totalPopulation)) {
      SetReaction(MaxReaction());
      preferences.SetFloat(keys_.reaction, Reaction());
      spread_.FollowersPerSecond = 0;
      followersChanged.Raise();
      EndLevelAfterDelay(false);
      return;
    }
    spread_.TotalAlivePopulation = SaturatingCast<std::int64_t>(static_cast<double>(MaxReaction()) - pacifismDead_);
    reactionChanged.Raise();
  } else {
    spread_.TotalAlivePopulation = AlivePopulationCount();
  }
  reaction_.ReactionModifier = ReactionModifierByCompleted(CompletedNationsCount());
  spread_.ExterminatedModifier = ExterminatedModifierByCount(ExterminatedNationsCount());
  engine().preferences().SetFloat(keys_.exterminatedModifier, spread_.ExterminatedModifier);
}

void LevelManager::CheckAliveInfectedNations() {
  for (const Nation* nation : nations) {
    if (!nation->IsExterminated && nation->nationData.infected && !nation->IsCompleted) return;
  }
  // No nation is left to grow in: a new one is reached while any remains.
  if (Nation* target = GetRandomNotInfectedNation()) TransitionInfectedCloud(target);
}

// Clouds.

void LevelManager::TransitionInfectedCloud(Nation* targetNation) {
  if (!targetNation) return;
  Nation* source = GetRandomInfectedNation();
  if (!source) return;
  PoolsManager* pools = PoolsManager::Instance();
  MapSprite* cloud = pools ? pools->TakeFromPool(PoolType::InfectedCloud) : nullptr;
  if (!cloud) {
    LogError("LevelManager: no infection cloud to fly; the nation is reached at once");
    targetNation->Infect();
    return;
  }
  // Two pointers, so that the callback fits in the function object without a heap block.
  FlyCloud(cloud, source, targetNation, [cloud, targetNation] {
    if (PoolsManager* owner = PoolsManager::Instance()) owner->MoveToPool(cloud, PoolType::InfectedCloud);
    targetNation->Infect();
  });
}

Routine LevelManager::CloudsTransition() {
  while (true) {
    co_await GameSeconds{kCloudInterval};
    if (engine().random().Range(0, 2) != 1) continue;
    Nation* from = GetRandomNation();
    Nation* to = GetRandomNation(from);
    if (!from || !to) continue;
    PoolsManager* pools = PoolsManager::Instance();
    MapSprite* cloud = pools ? pools->TakeFromPool(PoolType::InfoCloud) : nullptr;
    if (!cloud) continue;
    FlyCloud(cloud, from, to, [pools, cloud] { pools->MoveToPool(cloud, PoolType::InfoCloud); });
  }
}

void LevelManager::ReserveCloudFlights() {
  const PoolsManager* pools = PoolsManager::Instance();
  if (!pools) return;
  const auto prewarmed = [pools](PoolType type) {
    return static_cast<std::size_t>(std::max(0, pools->prewarm[static_cast<std::size_t>(type)]));
  };
  const std::size_t clouds = prewarmed(PoolType::InfoCloud) + prewarmed(PoolType::InfectedCloud);
  if (clouds == 0) return;
  // Flat, but of a flight's size: every later flight rebuilds it in place.
  CloudPath({}, {}, {});
  engine().tweens().Reserve({.tweens = kTweensPerFlight * clouds,
                             .paths = clouds,
                             .pathWaypoints = kFlightWaypoints,
                             .sequences = clouds,
                             .sequenceEntries = kFlightSteps});
}

const CatmullRomPath& LevelManager::CloudPath(Vector2 source, Vector2 control, Vector2 target) {
  const std::array<Vector2, kFlightWaypoints> waypoints{source, control, target};
  cloudPath_.SetWaypoints(waypoints);
  return cloudPath_;
}

void LevelManager::FlyCloud(MapSprite* cloud, Nation* from, Nation* to, std::function<void()> onArrived) {
  const Vector2 source = from->GetTransform();
  const Vector2 target = to->GetTransform();
  const Vector2 towardsSource = source - target;
  const float distance = towardsSource.Length();
  const Vector2 direction = distance > 0 ? towardsSource / distance : Vector2{};
  // The direction turned a quarter (its cross product with the depth axis).
  const Vector2 side{direction.y, -direction.x};
  const Vector2 control = (source + target) / 2 - side * kCloudBow;
  cloud->position = source;

  TweenManager& tweens = engine().tweens();
  auto alpha = [cloud] { return cloud->tint.a; };
  auto setAlpha = [cloud](float value) { cloud->tint.a = value; };
  // Only the flight's timing matters to the level: undrawn, the cloud moves and fades at the ends only.
  Tween fadeIn = tweens.To(alpha, setAlpha, 1, kCloudFade).SetTarget(cloud).SetDrawingOnly();
  Tween flight = tweens
                     .Path([cloud](Vector2 position) { cloud->position = position; },
                           CloudPath(source, control, target), kCloudFlight)
                     .SetEase(cloudInfoMovingAnimType)
                     .SetTarget(cloud)
                     .SetDrawingOnly();
  Tween fadeOut = tweens.To(alpha, setAlpha, 0, kCloudFade).SetTarget(cloud).SetDrawingOnly();
  tweens.Sequence().Append(fadeIn).Append(flight).Append(fadeOut).SetTarget(cloud).OnComplete(std::move(onArrived));
}

// Selectors.

template <class Predicate>
Nation* LevelManager::ScanFromRandomIndex(Predicate qualifies) {
  const auto count = static_cast<int>(nations.size());
  if (count == 0) return nullptr;
  const int start = engine().random().Range(0, count);
  for (int index = start; index < count; ++index) {
    if (qualifies(*nations[static_cast<std::size_t>(index)])) return nations[static_cast<std::size_t>(index)];
  }
  for (int index = 0; index < count; ++index) {
    if (qualifies(*nations[static_cast<std::size_t>(index)])) return nations[static_cast<std::size_t>(index)];
  }
  return nullptr;
}

Nation* LevelManager::GetRandomNation() {
  if (nations.empty()) return nullptr;
  return nations[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(nations.size())))];
}

Nation* LevelManager::GetRandomNation(const Nation* nation) {
  const std::size_t count = nations.size();
  if (count == 0) return nullptr;
  const auto start = static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(count)));
  for (std::size_t step = 0; step < count; ++step) {
    Nation* candidate = nations[(start + step) % count];
    if (candidate != nation && !IsNeighbor(nation, candidate)) return candidate;
  }
  return nullptr;
}

Nation* LevelManager::GetRandomInfectedNation() {
  return ScanFromRandomIndex([](const Nation& nation) { return nation.nationData.infected; });
}

Nation* LevelManager::GetRandomNotInfectedNation() {
  return ScanFromRandomIndex(
      [](const Nation& nation) { return !nation.nationData.infected && !nation.IsExterminated; });
}

Nation* LevelManager::GetRandomResistancedNation() {
  return ScanFromRandomIndex([](const Nation& nation) { return nation.nationData.resistanced; });
}

Nation* LevelManager::GetRandomUnresistancedNation() {
  return ScanFromRandomIndex([](const Nation& nation) { return !nation.nationData.resistanced; });
}

Nation* LevelManager::GetNationById(NationId id) const {
  for (Nation* nation : nations) {
    if (nation->NationItem().id == id) return nation;
  }
  return nullptr;
}

// Counters.

int LevelManager::CompletedNationsCount() const {
  return static_cast<int>(
      std::count_if(nations.begin(), nations.end(), [](const Nation* nation) { return nation->IsCompleted; }));
}

int LevelManager::ExterminatedNationsCount() const {
  return static_cast<int>(
      std::count_if(nations.begin(), nations.end(), [](const Nation* nation) { return nation->IsExterminated; }));
}

int LevelManager::InfectedNationCount() const {
  return static_cast<int>(
      std::count_if(nations.begin(), nations.end(), [](const Nation* nation) { return nation->nationData.infected; }));
}

int LevelManager::ResistancedNationsCount() const {
  return static_cast<int>(std::count_if(nations.begin(), nations.end(),
                                        [](const Nation* nation) { return nation->nationData.resistanced; }));
}

int LevelManager::AliveNationsCount() const {
  return static_cast<int>(
      std::count_if(nations.begin(), nations.end(), [](const Nation* nation) { return !nation->IsExterminated; }));
}

std::int64_t LevelManager::AlivePopulationCount() const {
  std::int64_t alive = 0;
  for (const Nation* nation : nations) {
    if (!nation->IsExterminated) alive += nation->AlivePopulation();
  }
  return alive;
}

bool LevelManager::CheckNationCompleted(NationId id) const {
  const Nation* nation = GetNationById(id);
  return nation && nation->IsCompleted;
}

}  // namespace manifesto
