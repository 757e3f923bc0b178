// Cloud flights of a running level reach no heap allocation once the level runs: the tween layer
// holds room for as many flights as the pools hold clouds (the test support's allocation counter
// counts them).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "game/stored_keys.h"
#include "nations/pools_manager.h"
#include "platform/preferences.h"
#include "platform/tween_manager.h"
#include "support/allocation_counter.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

constexpr int kCloudsPerPool = 3;

TEST(CloudFlightAllocationTest, FlightsOfARunningLevelDoNotAllocate) {
  LevelFixture world({.stored = [](Preferences& stored) { Write(stored, keys::ResumeGame, 1); },
                      .nations = {TestNation(NationId::US), TestNation(NationId::CA), TestNation(NationId::ME),
                                  TestNation(NationId::BR)},
                      .announcements = false});
  PoolsManager& pools = *PoolsManager::Instance();
  pools.prewarm = {0, kCloudsPerPool, kCloudsPerPool, 0};
  // The start steps, and three seconds of the level's routines so that their own queues have grown.
  world.Frames(180);
  // The source of infection clouds, without growth of its own; they land on it again.
  Nation& us = world.nation(NationId::US);
  us.nationData.infected = true;

  std::uint64_t allocations = 0;
  int infoFlights = 0;
  int infectionFlights = 0;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    const std::size_t idleInfoClouds = pools.infoCloudPool.Size();
    const int day = world.calendar().DaysFromStart;
    const std::uint64_t before = HeapAllocations();
    // Every infection cloud the pool holds in the air at once, again as soon as they land.
    if (pools.infectedCloudPool.Size() == static_cast<std::size_t>(kCloudsPerPool)) {
      for (int cloud = 0; cloud < kCloudsPerPool; ++cloud) world.level().TransitionInfectedCloud(&us);
      infectionFlights += kCloudsPerPool;
    }
    world.Frames(1);
    // The daily save writes a growing log; only the frames between days are the flights' alone.
    if (world.calendar().DaysFromStart == day) allocations += HeapAllocations() - before;
    if (pools.infoCloudPool.Size() < idleInfoClouds) ++infoFlights;
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_GT(infoFlights, 3) << "information clouds flew";
  EXPECT_GT(infectionFlights, 3 * kCloudsPerPool) << "infection clouds flew";
}

}  // namespace
}  // namespace manifesto
