// A running level's HUD reaches no heap allocation in frames where no shown value changes: the
// ticker slides, the bars ease, a value text pops and the nation panel follows its nation (the
// test support's allocation counter counts them).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "ui/widget_automation.h"
#include "ui/views/support/hud_scene.h"
#include "support/allocation_counter.h"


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
  std::uint64_t before = HeapAllocations();
  for (int frame = 0; frame < 120; ++frame) scene.Frame();
  EXPECT_EQ(HeapAllocations() - before, 0u) << "bars, ticker and value text";

  scene.hud().ShowNationInfoPanel(&scene.nation(0));
  scene.Frame();
  scene.Frame();
  before = HeapAllocations();
  for (int frame = 0; frame < 120; ++frame) scene.Frame();
  EXPECT_EQ(HeapAllocations() - before, 0u) << "the nation panel";
}

}  // namespace
}  // namespace manifesto
