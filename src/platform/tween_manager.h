// Runs every tween and sequence of the engine, on game time or real time, once per frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/catmull_rom_path.h"
#include "platform/math_types.h"
#include "platform/tween.h"
#include "platform/tween_sequence.h"
#include "platform/tween_slot.h"

namespace manifesto {

// A tween animates one value from where it is when it starts (after its delay) to an end value.
// The getter and setter are called during Update; whatever they reach must outlive the tween, so
// kill a tween (or every tween of a target, Kill(target)) before the object it animates dies.
//
// Callbacks may start, kill or complete any tween, their own included, during Update: a tween
// started by a callback first moves in the next Update, and a killed tween is never touched
// again. Ended tweens leave their slot for the next tween, so a running game does not allocate
// per frame beyond the callbacks it creates with new tweens.
class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Once per frame: game-time tweens advance by `gameDelta` (0 while paused), real-time tweens by
  // `realDelta`, both in seconds. Negative or NaN deltas count as 0 and are logged.
  void Update(float gameDelta, float realDelta);
  // Whether the frames are drawn, for the tweens that change only what is drawn.
  void SetDrawing(bool drawing) { drawing_ = drawing; }

  // Durations are seconds of one loop; a negative or NaN duration is logged and counts as 0
  // (the tween ends at its first update). A missing getter or setter is logged and gives an
  // empty handle.
  Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
  Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
  // Moves along the whole path, from its first waypoint to its last, the ease applied to the
  // distance travelled.
  Tween Path(std::function<void(Vector2)> set, const CatmullRomPath& path, float duration);
  TweenSequence Sequence();

  // Room for tweens that will run at once: `tweens` slots, of which `paths` hold paths of
  // `pathWaypoints` waypoints and `sequences` hold timelines of `sequenceEntries` items. Made
  // ahead, so that starting those tweens later allocates nothing in the manager itself.
  struct Room {
    std::size_t tweens = 0;
    std::size_t paths = 0;
    std::size_t pathWaypoints = 0;
    std::size_t sequences = 0;
    std::size_t sequenceEntries = 0;
  };
  // Adds to what is already free; a level calls it once it knows what it will run.
  void Reserve(const Room& room);

  // Every tween, as Tween::Kill does. Tweens started by callbacks meanwhile keep running.
  void KillAll(bool complete = false);
  // Every tween jumps to its end and calls back, as Tween::Complete does.
  void CompleteAll();
  // Every tween whose target is `target`, those inside sequences included.
  void Kill(const void* target, bool complete = false);
  // Tweens and sequences alive, those driven by sequences included.
  std::size_t ActiveCount() const { return activeCount_; }
  // Drops every tween without calling anything, and frees the stored slots.
  void Clear();

 private:
  friend class Tween;
  friend class TweenSequence;
  class BusyScope;
  enum class Placement { Append, Join, Insert };

  TweenSlot* Find(std::uint32_t index, std::uint64_t serial);
  TweenSlot& Allocate(float duration);
  Tween Handle(const TweenSlot& slot) { return Tween(this, slot.index, slot.serial); }
  template <class Value>
  Tween Create(std::function<Value()> get, std::function<void(Value)> set, Value end, float duration);

  // Playback, in the order a frame calls them.
  void Step(TweenSlot& slot, float delta);
  bool Begin(TweenSlot& slot);
  LoopPoint Advance(const TweenSlot& slot, float delta) const;
  void Walk(TweenSlot& slot, LoopPoint target, bool fire);
  void EnterLoop(TweenSlot& slot, bool forward);
  void PlayLoop(TweenSlot& slot, std::int64_t loop, float from, float to, bool fire);
  void PlayTimeline(TweenSlot& slot, float from, float to, bool fire);
  void SeekChild(const SequenceEntry& entry, float position, bool fire);
  // The entry's tween is gone or stands at its end, where seeking past its end leaves it.
  bool AtItsEnd(const SequenceEntry& entry);
  void Apply(TweenSlot& slot, float progress);
  void Rewind(TweenSlot& slot);

  // Control. The handles call the Tween forms, which guard callbacks as every public operation does.
  void KillTween(TweenSlot& slot, bool complete);
  void CompleteTween(TweenSlot& slot);
  void RestartTween(TweenSlot& slot);
  void CompleteSlot(TweenSlot& slot);
  void KillSlot(TweenSlot& slot);
  void Release(TweenSlot& slot);
  void DropStorage();

  // Building sequences, for the sequence handles.
  void AddTween(TweenSlot& sequence, const Tween& tween, Placement placement, float atTime);
  void AddInterval(TweenSlot& sequence, float seconds);
  void AddCallback(TweenSlot& sequence, std::function<void()> callback);
  void AddEntry(TweenSlot& sequence, SequenceEntry entry);
  bool CanChangeSequence(const TweenSlot& sequence) const;

  // A deque, so that slots keep their address while callbacks create tweens mid-update.
  std::deque<TweenSlot> slots_;
  // By slot: it may be a tween that Update steps (alive and in no sequence), kept apart so that the
  // loop over the slots reads a few bytes instead of each slot.
  std::vector<std::uint8_t> stepped_;
  // Slots below this index have held a tween; the rest are reserved room the loops need not visit.
  std::size_t usedSlots_ = 0;
  std::vector<std::uint32_t> freeSlots_;
  // Slots killed while callbacks may still run; released when the outermost operation ends.
  std::vector<std::uint32_t> killedSlots_;
  // The storage of ended tweens' paths and sequences' timelines, handed to the next tween of that
  // kind: once the most that run at once have been made, new ones allocate nothing for them.
  std::vector<CatmullRomPath> sparePaths_;
  std::vector<std::vector<SequenceEntry>> spareTimelines_;
  std::uint64_t nextSerial_ = 1;
  std::size_t activeCount_ = 0;
  int busyDepth_ = 0;
  bool clearRequested_ = false;
  bool drawing_ = true;
};

}  // namespace manifesto
