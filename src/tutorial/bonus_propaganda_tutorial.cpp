#include "tutorial/bonus_propaganda_tutorial.h"

#include "level/level_manager.h"
#include "nations/map_sprite.h"
#include "nations/nation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "tutorial/tutorial_manager.h"

namespace manifesto {

namespace {

// The tutorial's next step highlights the marker, then the step that waited for it ends.
void HandOverMarker(SceneObject* marker) {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial) return;
  const auto* sprite = dynamic_cast<const MapSprite*>(marker);
  TutorialTextEntry* next = tutorial->NextTutorialEntry();
  if (next && sprite) next->runtimeTarget = sprite->position;
  tutorial->Next();
}

}  // namespace

BonusPropagandaTutorial* BonusPropagandaTutorial::Instance() {
  BonusPropagandaTutorial* demonstration = Engine::Current().Instance<BonusPropagandaTutorial>();
  return demonstration && !demonstration->IsDestroyed() ? demonstration : nullptr;
}

void BonusPropagandaTutorial::Start() {
  if (TutorialManager::IsTutorialCompleted(engine().preferences())) {
    Destroy();
    return;
  }
  StartRoutine(Demonstration());
}

Routine BonusPropagandaTutorial::Demonstration() {
  while (!isActive) co_await NextFrame{};
  Nation* nation = level_.GetNationById(NationId::US);
  if (!nation) {
    LogWarning("BonusPropagandaTutorial: no United States in the level");
    co_return;
  }
  const int perFrame = nation->NationItem().population / 300;
  while (true) {
    if (nation->IsCompleted) {
      SceneObject* marker = nation->ShowCompletedSprite([](SceneObject* shown) { HandOverMarker(shown); }, true);
      // Without markers on the map the step after it has nothing to show; the tutorial goes on.
      if (!marker) HandOverMarker(nullptr);
      Destroy();
      co_return;
    }
    nation->IncreaseFollowers(perFrame);
    co_await NextFrame{};
  }
}

}  // namespace manifesto
