/*
 * Runs the menu's steps through the shared sequencer, first waiting each frame until the menu
 * reports itself ready. Finishing the last step ends only this sequence, while skipping also
 * stores the level tutorial's completion.
 */
#include "tutorial/ui_tutorial_manager.h"

#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "tutorial/tutorial_manager.h"

namespace manifesto {

UITutorialManager::UITutorialManager(const TutorialContent& content)
    : TutorialSequencer("UITutorialManager", content.menu) {}

UITutorialManager* UITutorialManager::Instance() {
  UITutorialManager* tutorial = Engine::Current().Instance<UITutorialManager>();
  return tutorial && !tutorial->IsDestroyed() ? tutorial : nullptr;
}

void UITutorialManager::Start() {
  // A duplicate, or a tutorial already completed, goes away before any step is presented.
  if (Engine::Current().Instance<UITutorialManager>() != this ||
      TutorialManager::IsTutorialCompleted(engine().preferences())) {
    Destroy();
    return;
  }
  StartRoutine(WaitUntilReady());
}

Routine UITutorialManager::WaitUntilReady() {
  while (readyToShow && !readyToShow()) co_await NextFrame{};
  Begin();
  // An empty step list never runs, so the object is removed at once.
  if (!Running()) End();
}

void UITutorialManager::Present(const TutorialTextEntry&) {
  // Indices start at 0, so 1 is the second step; a player who skips on the first logs no begin
  // event.
  if (CurrentIndex() == 1) engine().analytics().LogEvent(TutorialManager::kBeginEvent);
}

void UITutorialManager::Next() {
  if (!Running()) return;
  if (!Advance()) End();
}

void UITutorialManager::Skip() {
  if (!Running()) return;
  // The player who skips here wants no tutorial at all: the level's is counted done as well.
  LogInfo("Menu tutorial skipped");
  StoreTutorialCompleted(engine());
  End();
}

void UITutorialManager::End() {
  Stop();
  Destroy();
}

}  // namespace manifesto
