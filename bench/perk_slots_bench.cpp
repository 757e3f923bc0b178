// The per-frame reconsideration of the perk tree: every shipped tree's slots, linked once, updated
// as the level does each frame; the counter reports heap allocations per update (expected 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "game/content_errors.h"
#include "game/my_game_manager.h"
#include "perks/perk_content.h"
#include "perks/perk_slot.h"
#include "perks/perk_slot_links.h"
#include "perks/perk_tree_builder.h"
#include "perks/perks_view.h"
#include "perks/slot_accessibility.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "support/allocation_counter.h"
#include "support/startup_scenes.h"


namespace manifesto {
namespace {

void UpdateShippedTree(benchmark::State& state) {
  const auto ideology = static_cast<IdeologyType>(state.range(0));
  PerkContent content;
  ContentErrors errors;
  LoadPerks(std::string(MANIFESTO_SOURCE_DIR) + "/content", content, errors);

  EngineOptions options;
  options.fixedStep = true;
  options.draw = false;
  Engine engine(options, EngineServices{});
  RegisterStartupScenes(engine);
  engine.scenes().Register(kLevelScene, [&](SceneBuild& build) { BuildPerkTree(build, content, PerkTreeLayout{}); });
  engine.scenes().LoadScene(kStartupScene);
  while (engine.scenes().ActiveSceneIndex() != kMenuScene || engine.scenes().IsLoading()) {
    engine.RunFrame(Clock::kFixedStep);
  }
  // The slots take their perk by the ideology when the scene creates them.
  MyGameManager::Instance()->SelectIdeology(ideology);
  engine.scenes().LoadScene(kLevelScene);
  engine.RunFrame(Clock::kFixedStep);

  PerksView* view = PerksView::Instance();
  view->Init();
  std::vector<PerkSlot*> slots;
  view->Root().CollectSlots(slots);
  std::erase_if(slots, [](const PerkSlot* slot) { return !slot->GetPerkItem(); });
  LinkPerkSlots(slots, ideology);
  // Every third slot bought, so that requirements and exclusions are looked at.
  for (std::size_t i = 0; i < slots.size(); i += 3) slots[i]->SetState(PerkSlot::State::Purchased);
  const SlotAccessibilityInputs inputs{.followers = 1'000'000,
                                       .propaganda = 0.2f,
                                       .appeal = 0.2f,
                                       .community = 0.1f,
                                       .firstNationIsCompleted = true,
                                       .ignoreCommunityFloor = false,
                                       .lockReactionSlots = false};
  UpdateSlotAccessibility(slots, inputs);

  const std::uint64_t before = HeapAllocations();
  for (auto _ : state) UpdateSlotAccessibility(slots, inputs);
  state.counters["slots"] = static_cast<double>(slots.size());
  state.counters["allocations/update"] =
      static_cast<double>(HeapAllocations() - before) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}

BENCHMARK(UpdateShippedTree)
    ->Arg(static_cast<int>(IdeologyType::Communism))
    ->Arg(static_cast<int>(IdeologyType::Imperialism))
    ->Arg(static_cast<int>(IdeologyType::Militarism));

}  // namespace
}  // namespace manifesto
