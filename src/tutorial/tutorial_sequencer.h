// What the level tutorial and the menu's interface tutorial share: a sorted sequence of steps,
// the step shown now, the one after it, and the events the overlay that draws them follows.
// A step is presented at the end of the frame it became current in, so every object has seen the
// frame's taps (and opened what they open) before the overlay looks for the step's target.
#pragma once

#include <vector>

#include "platform/event.h"
#include "platform/scene_object.h"
#include "tutorial/tutorial_item.h"

namespace manifesto {

class TutorialSequencer : public SceneObject {
 public:
  TutorialSequencer(std::string name, std::vector<TutorialTextEntry> entries);

  const std::vector<TutorialTextEntry>& TutorialData() const { return entries_; }
  int CurrentIndex() const { return currentIndex_; }
  // The step being shown or about to be; null before the start and once the sequence ended.
  const TutorialTextEntry* CurrentTutorialEntry() const;
  // The step after the current one (a target found at run time is handed to it); null at the end.
  TutorialTextEntry* NextTutorialEntry();
  // The current step has been presented: the overlay shows it.
  bool Presented() const { return running_ && presented_; }
  bool Running() const { return running_; }

  // Ends the current step and presents the next one, or ends the sequence after the last.
  virtual void Next() = 0;
  // The player's way out, confirmed on the overlay: ends the sequence as its last step would.
  virtual void Skip() = 0;
  // Term of the continue button's label.
  virtual const char* ContinueTerm() const;
  // Whether a map target's window is shifted by the step's offset.
  virtual bool AddsMapOffset() const = 0;
  // Whether the mask is shown for the step: as the step says in the level, with any target in
  // the menu.
  virtual bool MaskShown(const TutorialTextEntry& entry) const = 0;

  void OnDestroy() override;

  // Raised when a step is presented, and once when the sequence ends (skipped, finished, or the
  // object goes without having run).
  Event<> stepPresented;
  Event<> ended;

 protected:
  // Sorted by id; before Begin.
  void SetEntries(std::vector<TutorialTextEntry> entries);
  // Starts presenting from the first step.
  void Begin();
  // Moves to the next step; false past the last one.
  bool Advance();
  // Stops presenting; raises `ended` once.
  void Stop();
  // Called at the end of the frame a step became current in, before `stepPresented`.
  virtual void Present(const TutorialTextEntry& entry) = 0;

 private:
  Routine StepRoutine();

  std::vector<TutorialTextEntry> entries_;
  int currentIndex_ = 0;
  bool running_ = false;
  bool presented_ = false;
  bool endRaised_ = false;
};

}  // namespace manifesto
