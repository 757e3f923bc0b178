/*
 * Runs the level's step sequence on top of TutorialSequencer. Start decides whether a tutorial is
 * due, picks its steps and pauses the level; from then on Present sets the pause for each step,
 * while Next, Skip and LevelActionDone bring in what the player does. The ways to end a started
 * tutorial meet in Finish, which stops the sequence, records the result and destroys the object.
 * The completion flag lives in the preferences, so the free functions here work on it without a
 * manager.
 */
#include "tutorial/tutorial_manager.h"

#include "game/ideology_rules.h"
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "tutorial/tutorial_target.h"

namespace manifesto {

namespace {

// The target kind a step must have for the level's report to end it.
TutorialTarget::Kind KindOf(TutorialAction action) {
  switch (action) {
    case TutorialAction::FirstNationChosen:
      return TutorialTarget::Kind::Nation;
    case TutorialAction::CompletedMarkerTapped:
      return TutorialTarget::Kind::CompletedMarker;
    case TutorialAction::PerkSlotTapped:
      break;
  }
  // PerkSlotTapped breaks out of the switch to reach this.
  return TutorialTarget::Kind::AccessiblePerkSlot;
}

}  // namespace

void StoreTutorialCompleted(Engine& engine) {
  WriteFlag(engine.preferences(), keys::Tutorial, true);
  engine.preferences().Save();
  engine.analytics().LogEvent(TutorialManager::kCompleteEvent);
}

void ApplyTutorialReplay(Preferences& preferences) {
  if (ReadInt(preferences, keys::ReplayTutorial) != 1) return;
  Write(preferences, keys::Tutorial, 0);
  // Clearing the switch makes the replay happen once: the next new level reads 0 and returns at
  // the first check.
  Write(preferences, keys::ReplayTutorial, 0);
  LogInfo("Tutorial replayed in the new level");
}

// The sequencer starts with no entries because the choice depends on the level's ideology, which
// Start reads. Level and content are held by reference and must outlive this object.
TutorialManager::TutorialManager(LevelManager& level, const TutorialContent& content)
    : TutorialSequencer("TutorialManager", {}), level_(level), operations_(level), content_(content) {}

TutorialManager* TutorialManager::Instance() {
  TutorialManager* tutorial = Engine::Current().Instance<TutorialManager>();
  return tutorial && !tutorial->IsDestroyed() ? tutorial : nullptr;
}

bool TutorialManager::IsTutorialCompleted(const Preferences& preferences) {
  return ReadInt(preferences, keys::Tutorial) == 1;
}

const char* TutorialManager::ContinueTerm() const { return militarism_ ? kTutorialGotItTerm : kTutorialNextTerm; }

void TutorialManager::Start() {
  // A duplicate gives way to the registered manager. Destroying it without Finish leaves the
  // stored flags alone.
  if (Engine::Current().Instance<TutorialManager>() != this) {
    Destroy();
    return;
  }
  const Preferences& preferences = engine().preferences();
  militarism_ = RulesOf(level_.Ideology()).ownTutorial;
  const bool resumed = LevelManager::IsResumedLevel(ReadInt(preferences, keys::ResumeGame),
                                                    ReadInt(preferences, keys::Tutorial), level_.Ideology());
  // The completed flag holds back only the ordinary tutorial; the Militarism one is held back only
  // by resuming. With "Tutorial" at 1, a new Militarism level still shows its steps, while a new
  // level without its own tutorial shows none.
  if ((IsTutorialCompleted(preferences) && !militarism_) || (militarism_ && resumed)) {
    Destroy();
    return;
  }
  // The chosen list is copied, so the marks and run-time targets set on entries during play do not
  // reach the authored content.
  SetEntries(militarism_ ? content_.militarism : content_.level);
  LogInfo(std::string("Tutorial started: ") + (militarism_ ? "Militarism" : "level") + ", " +
          std::to_string(TutorialData().size()) + " steps");
  // Begin presents the first step only at the end of a frame, so the level is held until Present
  // decides.
  operations_.Pause(PauseReason::Tutorial);
  Begin();
  // With no steps nothing would ever call Next, so an empty list ends the tutorial here.
  if (!Running()) Finish();
}

void TutorialManager::Present(const TutorialTextEntry& entry) {
  // Both branches act, since the previous step may have left the level in either state.
  if (entry.tutorialItem.timePaused) {
    operations_.Pause(PauseReason::Tutorial);
  } else {
    operations_.Resume(PauseReason::Tutorial);
  }
  LogInfo("Tutorial step " + std::to_string(entry.tutorialItem.id));
}

void TutorialManager::Next() {
  if (!Running()) return;
  if (!Advance()) Finish();
}

void TutorialManager::Skip() {
  if (!Running()) return;
  // Running ensures an entry here: when Advance passes the last step, Next calls Finish at once,
  // which stops the sequence.
  LogInfo("Tutorial skipped at step " + std::to_string(CurrentTutorialEntry()->tutorialItem.id));
  Finish();
}

void TutorialManager::LevelActionDone(TutorialAction action) {
  const TutorialTextEntry* entry = Presented() ? CurrentTutorialEntry() : nullptr;
  if (!entry) return;
  // An empty target parses to Kind::None and a malformed one to null, so neither matches an
  // action. The action carries no nation, so the kind alone is compared.
  const std::optional<TutorialTarget> target = ParseTutorialTarget(entry->target);
  if (target && target->kind == KindOf(action)) Next();
}

void TutorialManager::Finish() {
  // Stopping comes first, so that a Next or Skip called from a handler of `ended` finds nothing
  // running and cannot finish twice.
  Stop();
  if (!militarism_) StoreTutorialCompleted(engine());
  level_.EndTutorial();
  // On the Militarism path StoreTutorialCompleted was not called, so this is the save that path
  // relies on.
  engine().preferences().Save();
  LogInfo("Tutorial completed");
  Destroy();
}

}  // namespace manifesto
