/*
 * Keeps the step index and a routine in step with each other: Begin starts the routine, Advance
 * only moves the index and clears presented_, and the routine notices this and presents the new
 * step at the end of the frame. Stop clears running_, which makes the current entry null and lets
 * the routine finish.
 */
#include "tutorial/tutorial_sequencer.h"

#include <algorithm>

#include "tutorial/tutorial_content.h"

namespace manifesto {

TutorialSequencer::TutorialSequencer(std::string name, std::vector<TutorialTextEntry> entries)
    : SceneObject(std::move(name)) {
  SetEntries(std::move(entries));
}

void TutorialSequencer::SetEntries(std::vector<TutorialTextEntry> entries) {
  entries_ = std::move(entries);
  // Stable, so steps with equal ids keep their authored order.
  std::stable_sort(entries_.begin(), entries_.end());
}

const TutorialTextEntry* TutorialSequencer::CurrentTutorialEntry() const {
  if (!running_ || currentIndex_ < 0 || currentIndex_ >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[static_cast<std::size_t>(currentIndex_)];
}

TutorialTextEntry* TutorialSequencer::NextTutorialEntry() {
  const int next = currentIndex_ + 1;
  if (!running_ || next >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[static_cast<std::size_t>(next)];
}

const char* TutorialSequencer::ContinueTerm() const { return kTutorialNextTerm; }

void TutorialSequencer::Begin() {
  currentIndex_ = 0;
  running_ = !entries_.empty();
  presented_ = false;
  if (running_) StartRoutine(StepRoutine());
}

bool TutorialSequencer::Advance() {
  if (!running_) return false;
  // Past the last step the index stays one beyond the end and running_ stays true; the caller must
  // then call Stop.
  ++currentIndex_;
  presented_ = false;
  return currentIndex_ < static_cast<int>(entries_.size());
}

void TutorialSequencer::Stop() {
  running_ = false;
  presented_ = false;
  // The step routine sees no current step and ends by itself; it may be the caller.
  if (endRaised_) return;
  // Set before raising, so a handler that destroys this object does not raise `ended` again
  // through OnDestroy.
  endRaised_ = true;
  ended.Raise();
}

void TutorialSequencer::OnDestroy() { Stop(); }

Routine TutorialSequencer::StepRoutine() {
  while (const TutorialTextEntry* entry = CurrentTutorialEntry()) {
    if (presented_) {
      co_await NextFrame{};
      continue;
    }
    co_await EndOfFrame{};
    // Next or Skip may have run during the wait, so the entry is looked up again.
    entry = CurrentTutorialEntry();
    if (!entry) break;
    auto& shown = entries_[static_cast<std::size_t>(currentIndex_)];
    shown.IsCompleted = true;
    presented_ = true;
    Present(shown);
    stepPresented.Raise();
  }
}

}  // namespace manifesto
