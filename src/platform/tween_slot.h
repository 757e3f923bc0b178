// The stored state of one tween or sequence; the manager reuses a slot once its tween has ended.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "platform/catmull_rom_path.h"
#include "platform/easing.h"
#include "platform/math_types.h"
#include "platform/tween.h"

namespace manifesto {

template <class Value>
struct TweenedProperty {
  std::function<Value()> get;
  std::function<void(Value)> set;
  Value from{};  // read when the tween starts, after its delay
  Value to{};
};

struct TweenedPath {
  std::function<void(Vector2)> set;
};

// No animated value: the slot holds a sequence.
using TweenedValue = std::variant<std::monostate, TweenedProperty<float>, TweenedProperty<Vector2>,
                                  TweenedProperty<Color>, TweenedPath>;

// A place on a tween's timeline after its delay: which loop, and the seconds into it.
struct LoopPoint {
  std::int64_t loop = 0;
  float time = 0;

  auto operator<=>(const LoopPoint&) const = default;
};

// One item of a sequence's timeline: a driven tween, or a callback when `callback` is set.
struct SequenceEntry {
  float start = 0;  // seconds from the start of the sequence's timeline
  float span = 0;   // the tween's delay plus all its loops, in seconds
  std::uint32_t index = 0;
  std::uint64_t serial = 0;
  std::function<void()> callback;
};

struct TweenSlot {
  bool IsSequence() const { return std::holds_alternative<std::monostate>(value); }
  bool Endless() const { return loops < 0; }

  std::uint32_t index = 0;
  std::uint64_t serial = 0;  // 0 while the slot is free; never reused, so stale handles miss
  bool alive = false;

  // Settings; every time is in seconds of the tween's clock.
  float duration = 0;  // of one loop
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Linear;
  bool realTime = false;
  bool autoKill = true;
  bool drawingOnly = false;
  const void* target = nullptr;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::function<void()> onKill;

  TweenedValue value;
  CatmullRomPath path;
  std::vector<SequenceEntry> entries;  // sorted by start, then by order of addition
  float timelineEnd = 0;  // where Append puts the next tween
  float lastStart = 0;    // where Join puts the next tween

  // Playback.
  bool inSequence = false;
  bool started = false;   // start values have been read
  bool finished = false;  // at the end of its last loop
  // The callbacks at the very start of the timeline are still due: set at the start and after a
  // rewind, cleared once they fire or are passed by playing backwards.
  bool startCallbacksDue = false;
  float delayElapsed = 0;
  LoopPoint point;
  // Counts the moves of this tween, so that a move notices when a callback moved it elsewhere.
  std::uint32_t moves = 0;
  // A sequence's leading entries that playing on forwards leaves as they are: callbacks passed and
  // tweens at their end. Forgotten whenever the timeline plays backwards.
  std::uint32_t settledEntries = 0;
  // Until then, no tween of the timeline that starts after where it stands has begun.
  bool playedBackwards = false;
};

}  // namespace manifesto
