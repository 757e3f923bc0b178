/*
 * Recycles coroutine frames through per-thread free lists and connects awaiting routines to the
 * scheduler. A child routine takes over its parent's scheduler and slot, so a wait at any nesting
 * depth parks the innermost frame under the root's slot. When a child finishes, control passes
 * straight back to its parent.
 */
#include <array>
#include <new>

#include "platform/routine_scheduler.h"

namespace manifesto {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kSizeClasses = 32;  // frames up to 2 KiB are pooled

// A free block holds the pointer to the next one in its own first bytes, so the lists need no
// storage besides their heads.
struct FramePool {
  std::array<void*, kSizeClasses> free{};
  ~FramePool() {
    for (void* head : free) {
      while (head) {
        void* next = *static_cast<void**>(head);
        ::operator delete(head);
        head = next;
      }
    }
  }
};

FramePool& Pool() {
  thread_local FramePool pool;
  return pool;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;  // let the sanitizer see every frame's lifetime
#else
constexpr bool kPoolFrames = true;
#endif

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  // Rounds up to whole granules: 200 bytes gives class 4, a 256-byte block.
  const std::size_t sizeClass = (size + kGranule - 1) / kGranule;
  if (!kPoolFrames || sizeClass >= kSizeClasses) return ::operator new(size);
  void*& head = Pool().free[sizeClass];
  if (head) {
    void* frame = head;
    head = *static_cast<void**>(frame);
    return frame;
  }
  // Allocates the full class size, not `size`, because a later, larger frame of this class may
  // reuse the block.
  return ::operator new(sizeClass * kGranule);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = (size + kGranule - 1) / kGranule;
  if (!kPoolFrames || sizeClass >= kSizeClasses) {
    ::operator delete(frame);
    return;
  }
  void*& head = Pool().free[sizeClass];
  *static_cast<void**>(frame) = head;
  head = frame;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  // Returning the handle resumes the parent without growing the call stack.
  if (auto parent = finished.promise().parent) return parent;
  // A root has no parent, so control returns to the scheduler's Resume, which finds it done and
  // destroys it.
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  // The child is still suspended at its start, so these fields are set before its first wait reads
  // them.
  child.scheduler = parent.promise().scheduler;
  child.slot = parent.promise().slot;
  child.parent = parent;
  return handle_;
}

void NextFrame::await_suspend(Routine::Handle routine) const noexcept {
  routine.promise().scheduler->WaitNextFrame(routine, routine.promise().slot);
}

void GameSeconds::await_suspend(Routine::Handle routine) const noexcept {
  routine.promise().scheduler->WaitGame(routine, routine.promise().slot, seconds);
}

void RealSeconds::await_suspend(Routine::Handle routine) const noexcept {
  routine.promise().scheduler->WaitReal(routine, routine.promise().slot, seconds);
}

void EndOfFrame::await_suspend(Routine::Handle routine) const noexcept {
  routine.promise().scheduler->WaitEndOfFrame(routine, routine.promise().slot);
}

}  // namespace manifesto
