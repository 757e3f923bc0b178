// The clouds over the map: the infection cloud that carries the idea to a new nation and the
// decorative information clouds, flown by the tween layer from the pools' sprites.
#include <algorithm>
#include <array>

#include "level/level_manager.h"
#include "nations/map_sprite.h"
#include "nations/nation.h"
#include "nations/pools_manager.h"
#include "platform/catmull_rom_path.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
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

}  // namespace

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
  Tween fadeIn = tweens.To(alpha, setAlpha, 1, kCloudFade).SetTarget(cloud);
  Tween flight = tweens
                     .Path([cloud](Vector2 position) { cloud->position = position; },
                           CloudPath(source, control, target), kCloudFlight)
                     .SetEase(cloudInfoMovingAnimType)
                     .SetTarget(cloud);
  Tween fadeOut = tweens.To(alpha, setAlpha, 0, kCloudFade).SetTarget(cloud);
  tweens.Sequence().Append(fadeIn).Append(flight).Append(fadeOut).SetTarget(cloud).OnComplete(std::move(onArrived));
}

}  // namespace manifesto
