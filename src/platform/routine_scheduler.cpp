#include "platform/routine_scheduler.h"


namespace manifesto {

namespace {
std::uint32_t NextGeneration() {
  thread_local std::uint32_t generation = 0;
  if (++generation == 0) generation = 1;
  return generation;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    // Room for every slot to come free, so that a routine ending mid-level never allocates.
    freeSlots_.reserve(slots_.capacity());
  }
  const std::uint32_t generation = NextGeneration();
  slots_[slot] = Slot{handle, handle, owner, generation, false, false};
  handle.promise().scheduler = this;
  handle.promise().slot = slot;
  ++runningCount_;
  Resume({slot, generation});
  return {slot, generation};
}

bool RoutineScheduler::IsCurrent(const Waiter& waiter) const {
  return waiter.slot < slots_.size() && waiter.generation != 0 && slots_[waiter.slot].generation == waiter.generation;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return IsCurrent({handle.slot, handle.generation}); }

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Slot& slot = slots_[handle.slot];
  // A frame that is executing (the caller itself, or a routine up the call stack) is destroyed
  // once it suspends.
  if (slot.resuming) {
    slot.stopRequested = true;
  } else {
    Destroy(handle.slot);
  }
}

void RoutineScheduler::StopAll(const void* owner) {
  for (std::uint32_t slot = 1; slot < slots_.size(); ++slot) {
    if (slots_[slot].generation != 0 && slots_[slot].owner == owner) Stop({slot, slots_[slot].generation});
  }
}

void RoutineScheduler::StopEverything() {
  for (std::uint32_t slot = 1; slot < slots_.size(); ++slot) {
    if (slots_[slot].generation != 0) Stop({slot, slots_[slot].generation});
  }
}

void RoutineScheduler::Destroy(std::uint32_t slot) {
  Routine::Handle root = slots_[slot].root;
  slots_[slot] = Slot{};
  freeSlots_.push_back(slot);
  --runningCount_;
  // Destroying the root frame destroys the nested routines it is awaiting; their destructors may
  // stop or start other routines, so the slot is released first.
  if (root) root.destroy();
}

void RoutineScheduler::Resume(const Waiter& waiter) {
  if (!IsCurrent(waiter)) return;
  std::coroutine_handle<> point = slots_[waiter.slot].resumePoint;
  slots_[waiter.slot].resumePoint = {};
  if (!point) return;
  slots_[waiter.slot].resuming = true;
  point.resume();
  // The slot vector may have grown while the routine ran.
  if (!IsCurrent(waiter)) return;
  Slot& slot = slots_[waiter.slot];
  slot.resuming = false;
  if (slot.root.done() || slot.stopRequested) Destroy(waiter.slot);
}

void RoutineScheduler::WaitNextFrame(std::coroutine_handle<> point, std::uint32_t slot) {
  slots_[slot].resumePoint = point;
  nextFrame_.push_back({slot, slots_[slot].generation});
}

void RoutineScheduler::WaitGame(std::coroutine_handle<> point, std::uint32_t slot, float seconds) {
  slots_[slot].resumePoint = point;
  gameTimers_.Push({gameTime_ + seconds, sequence_++, frame_, slot, slots_[slot].generation});
}

void RoutineScheduler::WaitReal(std::coroutine_handle<> point, std::uint32_t slot, float seconds) {
  slots_[slot].resumePoint = point;
  realTimers_.Push({realTime_ + seconds, sequence_++, frame_, slot, slots_[slot].generation});
}

void RoutineScheduler::WaitEndOfFrame(std::coroutine_handle<> point, std::uint32_t slot) {
  slots_[slot].resumePoint = point;
  endOfFrame_.push_back({slot, slots_[slot].generation});
}

void RoutineScheduler::BeginFrame(double gameTime, double realTime) {
  ++frame_;
  gameTime_ = gameTime;
  realTime_ = realTime;
  dueThisFrame_.clear();
  std::swap(nextFrame_, dueThisFrame_);
}

void RoutineScheduler::RunFrameRoutines(double gameTime, double realTime) {
  gameTime_ = gameTime;
  realTime_ = realTime;
  for (std::size_t i = 0; i < dueThisFrame_.size(); ++i) Resume(dueThisFrame_[i]);
  dueThisFrame_.clear();
  RunTimed(gameTimers_, gameTime);
  RunTimed(realTimers_, realTime);
}

void RoutineScheduler::RunTimed(TimerQueue& timers, double now) {
  // Taken first: waits scheduled by the routines resumed here belong to a later frame.
  dueTimers_.clear();
  timers.TakeDue(now, frame_, dueTimers_);
  for (std::size_t i = 0; i < dueTimers_.size(); ++i) Resume({dueTimers_[i].slot, dueTimers_[i].generation});
  dueTimers_.clear();
}

void RoutineScheduler::RunEndOfFrame() {
  endOfFrameRunning_.clear();
  std::swap(endOfFrame_, endOfFrameRunning_);
  for (std::size_t i = 0; i < endOfFrameRunning_.size(); ++i) Resume(endOfFrameRunning_[i]);
  endOfFrameRunning_.clear();
}

}  // namespace manifesto
