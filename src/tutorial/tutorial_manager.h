// The level tutorial: the steps of the first level, or at the start of every new Militarism level
// that ideology's own steps. It pauses and plays the level as each step says (through the level's
// "tutorial" pause reason), advances when the player taps what a step points at, presses the
// continue button or does on the map what the step asked, and when it ends (finished or skipped)
// stores the flags that tell the rest of the game the tutorial is done.
#pragma once

#include "level/game_operations.h"
#include "tutorial/tutorial_action.h"
#include "tutorial/tutorial_content.h"
#include "tutorial/tutorial_sequencer.h"

namespace manifesto {

class Engine;
class LevelManager;
class Preferences;

// "Tutorial" = 1, saved at once, and the analytics' completion event.
void StoreTutorialCompleted(Engine& engine);
// A new level starts: with the settings' "Replay tutorial" switch on, it shows the tutorial again
// ("Tutorial" back to 0) and the switch goes off.
void ApplyTutorialReplay(Preferences& preferences);

class TutorialManager final : public TutorialSequencer {
 public:
  // Analytics events of the tutorial's begin (the menu's tutorial) and completion.
  static constexpr const char* kBeginEvent = "tutorial_begin";
  static constexpr const char* kCompleteEvent = "tutorial_complete";

  TutorialManager(LevelManager& level, const TutorialContent& content);

  // The level's tutorial object, or null (none in this level, or it ended).
  static TutorialManager* Instance();
  // "Tutorial" is 1: the level tutorial has been finished or skipped once. Until then the first
  // tap starts in the United States, bonuses are free, money is not earned over time, and the
  // other differences of a first level hold. The Militarism tutorial never sets it.
  static bool IsTutorialCompleted(const Preferences& preferences);

  bool IsMilitarism() const { return militarism_; }
  // The reference orthographic size the highlight of an interface target is scaled against.
  float startCameraSize = 22;

  void Next() override;
  void Skip() override;
  const char* ContinueTerm() const override;
  bool AddsMapOffset() const override { return true; }
  bool MaskShown(const TutorialTextEntry& entry) const override { return entry.tutorialItem.masked; }
  // The level reports what the player did on the map; the step waiting for it ends, any other
  // step ignores it, so one tap never ends two steps.
  void LevelActionDone(TutorialAction action);

  void Start() override;

 protected:
  void Present(const TutorialTextEntry& entry) override;

 private:
  void Finish();

  LevelManager& level_;
  GameOperations operations_;
  const TutorialContent& content_;
  bool militarism_ = false;
};

}  // namespace manifesto
