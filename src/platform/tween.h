// Handle to a running tween: chainable settings and control, harmless once the tween has ended.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/easing.h"

namespace manifesto {

class TweenManager;
struct TweenSlot;

enum class LoopType {
  Restart,  // every loop plays from the start value to the end value
  Yoyo,     // every second loop plays back from the end value to the start value
};

// A small value (manager pointer and id). Every operation on a tween that was killed, completed
// or never created (a default handle) does nothing, so a handle may be kept after its tween
// ended; it must not outlive its manager.
//
// Timing settings (delay, loops) take effect only before the tween's first update and are
// rejected, with a logged error, once it has started or joined a sequence.
class Tween {
 public:
  Tween() = default;

  // Ignored by sequences, which are not eased.
  Tween& SetEase(Ease ease);
  // Seconds (of the tween's clock) to wait before the first loop.
  Tween& SetDelay(float seconds);
  // `count` loops in all; -1 loops until killed or completed. 0 counts as 1.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // true: the tween runs on real time and goes on while the game is paused or sped up;
  // false (the default): it runs on game time. Ignored inside a sequence, which drives its tweens.
  Tween& SetUpdate(bool independentOfTimeScale);
  // Any address that names what the tween animates, for TweenManager::Kill(target).
  Tween& SetTarget(const void* target);
  // true (the default): the tween is killed once it completes. false: it stays, finished, until
  // Restart or Kill; the ticker of the news list is restarted this way.
  Tween& SetAutoKill(bool autoKill);
  // true: the tween changes only what is drawn. While frames are not drawn (the simulation, a
  // fast-forward) its value is set at its start and its end only; its timing and its callbacks
  // stay exactly as they are.
  Tween& SetDrawingOnly(bool drawingOnly = true);
  // Called once when the tween reaches its end (for a tween in a sequence: each time the
  // sequence plays it to its end).
  Tween& OnComplete(std::function<void()> callback);
  // Called after every change of the animated value (for a sequence: after every step).
  Tween& OnUpdate(std::function<void()> callback);
  // Called when the tween dies for any reason, after OnComplete when it completed.
  Tween& OnKill(std::function<void()> callback);

  // Stops the tween where it is; with `complete`, first jumps to the end as Complete does.
  void Kill(bool complete = false);
  // Jumps to the end value (playing any remaining loops and sequence callbacks at once), calls
  // OnComplete and kills the tween (unless auto-kill is off). An endless tween stops at the end of
  // its current loop. A tween inside a sequence completes alone and leaves the sequence.
  void Complete();
  // Plays the tween again from its start values and its delay. Not for tweens inside a sequence.
  void Restart();
  // The tween exists: it has not been killed (a finished tween with auto-kill off is active).
  bool IsActive() const;

 protected:
  friend class TweenManager;

  Tween(TweenManager* manager, std::uint32_t index, std::uint64_t serial)
      : manager_(manager), index_(index), serial_(serial) {}
  TweenSlot* Slot() const;

  TweenManager* manager_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint64_t serial_ = 0;
};

}  // namespace manifesto
