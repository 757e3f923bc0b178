// A running level's HUD reaches no heap allocation in frames where no shown value changes: the
// ticker slides, the bars ease, a value text pops and the nation panel follows its nation (the
// global operator new of this test executable counts allocations).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "ui/widget_automation.h"
#include "views/support/hud_scene.h"

namespace {

// The HUD runs on the main thread only, so a plain counter is enough.
std::uint64_t allocations = 0;

void* Allocate(std::size_t size) {
  ++allocations;
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (!memory) std::abort();
  return memory;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace manifesto {
namespace {

TEST(LevelUIAllocationTest, SteadyFramesDoNotAllocate) {
  HudScene scene;
  scene.hud().EnablePause();
  scene.ReleaseNews(1);
  scene.level().SetPropaganda(0.8f);
  scene.level().propagandaChanged.Raise();
  ASSERT_TRUE(ui::ClickWidget(scene.engine(), "hud/reactionBar/bar"));
  // The first frames lay the changed texts out once.
  scene.Frame();
  scene.Frame();
  std::uint64_t before = allocations;
  for (int frame = 0; frame < 120; ++frame) scene.Frame();
  EXPECT_EQ(allocations - before, 0u) << "bars, ticker and value text";

  scene.hud().ShowNationInfoPanel(&scene.nation(0));
  scene.Frame();
  scene.Frame();
  before = allocations;
  for (int frame = 0; frame < 120; ++frame) scene.Frame();
  EXPECT_EQ(allocations - before, 0u) << "the nation panel";
}

}  // namespace
}  // namespace manifesto
