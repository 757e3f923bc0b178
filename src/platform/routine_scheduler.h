// Runs routines by time domain; owned by the engine, driven by the frame loop.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/routine.h"
#include "platform/timer_queue.h"

namespace manifesto {

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine at once up to its first wait. `owner` is any object pointer used by StopAll.
  RoutineHandle Start(const void* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const void* owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const { return runningCount_; }

  // Frame hooks, in the order the frame loop calls them.
  void BeginFrame(double gameTime, double realTime);
  void RunFrameRoutines(double gameTime, double realTime);
  void RunEndOfFrame();

 private:
  friend struct NextFrame;
  friend struct GameSeconds;
  friend struct RealSeconds;
  friend struct EndOfFrame;
  friend struct Routine::FinalAwaiter;

  struct Slot {
    Routine::Handle root;
    std::coroutine_handle<> resumePoint;
    const void* owner = nullptr;
    std::uint32_t generation = 0;  // 0 while free
    bool stopRequested = false;
    bool resuming = false;  // its frame is on the call stack
  };
  struct Waiter {
    std::uint32_t slot;
    std::uint32_t generation;
  };

  void WaitNextFrame(std::coroutine_handle<> point, std::uint32_t slot);
  void WaitGame(std::coroutine_handle<> point, std::uint32_t slot, float seconds);
  void WaitReal(std::coroutine_handle<> point, std::uint32_t slot, float seconds);
  void WaitEndOfFrame(std::coroutine_handle<> point, std::uint32_t slot);
  void Resume(const Waiter& waiter);
  void RunTimed(TimerQueue& timers, double now);
  void Destroy(std::uint32_t slot);
  bool IsCurrent(const Waiter& waiter) const;

  std::vector<Slot> slots_{1};  // slot 0 is never used, so a zero handle is invalid
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Waiter> nextFrame_;
  std::vector<Waiter> dueThisFrame_;
  std::vector<Waiter> endOfFrame_;
  std::vector<Waiter> endOfFrameRunning_;
  TimerQueue gameTimers_;
  TimerQueue realTimers_;
  std::vector<TimedWait> dueTimers_;
  std::uint32_t running_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t sequence_ = 0;
  double gameTime_ = 0;
  double realTime_ = 0;
  std::size_t runningCount_ = 0;
};

}  // namespace manifesto
