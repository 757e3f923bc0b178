// Tween playback: delays, loops, sequence timelines, and callbacks that reenter the manager.
#include "platform/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/log.h"

namespace manifesto {
namespace {

// Every loop lasts at least this long, so that there is always a length to divide by; a tween
// of duration 0 still ends at its first update.
constexpr float kShortestDuration = 1e-6f;
// A time this close to the end of a loop counts as its end, so that frames of 1/60 s add up to
// whole seconds despite rounding.
constexpr float kEndTolerance = 1e-5f;

// These forms are exact at both ends, where `from + (to - from) * t` may miss `to`.
float Interpolate(float from, float to, float t) { return from * (1 - t) + to * t; }
Vector2 Interpolate(Vector2 from, Vector2 to, float t) {
  return {Interpolate(from.x, to.x, t), Interpolate(from.y, to.y, t)};
}
Color Interpolate(Color from, Color to, float t) {
  return {Interpolate(from.r, to.r, t), Interpolate(from.g, to.g, t), Interpolate(from.b, to.b, t),
          Interpolate(from.a, to.a, t)};
}

// Lets a callback replace or clear itself while it runs.
void Invoke(std::function<void()>& callback) {
  if (!callback) return;
  std::function<void()> running = std::move(callback);
  callback = nullptr;
  running();
  if (!callback) callback = std::move(running);
}

float SanitizedDuration(float duration) {
  if (!(duration >= 0) || !std::isfinite(duration)) {
    LogError("Tween: duration must be a number of seconds from 0, got " + std::to_string(duration) + "; using 0");
    return kShortestDuration;
  }
  return std::max(duration, kShortestDuration);
}

float SanitizedDelta(float delta, const char* clock) {
  if (delta >= 0 && std::isfinite(delta)) return delta;
  LogError(std::string("TweenManager: ") + clock + " delta must be a number of seconds from 0, got " +
           std::to_string(delta) + "; using 0");
  return 0;
}

LoopPoint FinalPoint(const TweenSlot& slot) { return {slot.loops - 1, slot.duration}; }

float Span(const TweenSlot& slot) { return slot.delay + slot.duration * static_cast<float>(slot.loops); }

struct LoopSplit {
  double whole;
  float time;
};

// Whole loops in `elapsed` seconds and the seconds into the next loop.
LoopSplit Split(double elapsed, float duration) {
  double whole = std::floor(elapsed / duration);
  double time = elapsed - whole * duration;
  if (time < 0) {
    whole -= 1;
    time += duration;
  }
  if (time >= duration - kEndTolerance) {
    whole += 1;
    time = 0;
  }
  return {whole, static_cast<float>(time)};
}

LoopPoint PointAt(const TweenSlot& slot, double elapsed) {
  const LoopSplit split = Split(elapsed, slot.duration);
  if (split.whole >= slot.loops) return FinalPoint(slot);
  return {static_cast<std::int64_t>(split.whole), split.time};
}

}  // namespace

// Held by every operation that may run callbacks. Slots killed meanwhile are released only when
// the outermost one ends, so that code further up the stack never finds its slot reused.
class TweenManager::BusyScope {
 public:
  explicit BusyScope(TweenManager& manager) : manager_(manager) { ++manager_.busyDepth_; }
  ~BusyScope() {
    if (manager_.busyDepth_ == 1) {
      // Still counted as busy: destroying callbacks may run code that reaches the manager.
      while (!manager_.killedSlots_.empty()) {
        const std::uint32_t index = manager_.killedSlots_.back();
        manager_.killedSlots_.pop_back();
        manager_.Release(manager_.slots_[index]);
      }
      if (manager_.clearRequested_ && manager_.activeCount_ == 0) manager_.DropStorage();
      manager_.clearRequested_ = false;
    }
    --manager_.busyDepth_;
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  TweenManager& manager_;
};

TweenSlot* TweenManager::Find(std::uint32_t index, std::uint64_t serial) {
  if (serial == 0 || index >= slots_.size()) return nullptr;
  TweenSlot& slot = slots_[index];
  return slot.serial == serial && slot.alive ? &slot : nullptr;
}

TweenSlot& TweenManager::Allocate(float duration) {
  std::uint32_t index = 0;
  if (freeSlots_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    stepped_.push_back(0);
  } else {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  }
  usedSlots_ = std::max<std::size_t>(usedSlots_, index + 1);
  TweenSlot& slot = slots_[index];
  slot = TweenSlot{};
  slot.index = index;
  slot.serial = nextSerial_++;
  slot.alive = true;
  stepped_[index] = 1;
  slot.duration = duration;
  ++activeCount_;
  return slot;
}

template <class Value>
Tween TweenManager::Create(std::function<Value()> get, std::function<void(Value)> set, Value end, float duration) {
  if (!get || !set) {
    LogError("Tween: To needs both a getter and a setter; no tween made");
    return {};
  }
  TweenSlot& slot = Allocate(SanitizedDuration(duration));
  slot.value = TweenedProperty<Value>{std::move(get), std::move(set), Value{}, end};
  return Handle(slot);
}

Tween TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return Create(std::move(get), std::move(set), end, duration);
}

Tween TweenManager::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
  return Create(std::move(get), std::move(set), end, duration);
}

Tween TweenManager::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return Create(std::move(get), std::move(set), end, duration);
}

Tween TweenManager::Path(std::function<void(Vector2)> set, const CatmullRomPath& path, float duration) {
  if (!set || path.Waypoints().empty()) {
    LogError("Tween: Path needs a setter and a path with waypoints; no tween made");
    return {};
  }
  TweenSlot& slot = Allocate(SanitizedDuration(duration));
  if (!sparePaths_.empty()) {
    slot.path = std::move(sparePaths_.back());
    sparePaths_.pop_back();
  }
  slot.path = path;  // a copy into storage of the same size allocates nothing
  slot.value = TweenedPath{std::move(set)};
  return Handle(slot);
}

TweenSequence TweenManager::Sequence() {
  TweenSlot& slot = Allocate(kShortestDuration);
  if (!spareTimelines_.empty()) {
    slot.entries = std::move(spareTimelines_.back());
    spareTimelines_.pop_back();
  }
  return TweenSequence(this, slot.index, slot.serial);
}

void TweenManager::Reserve(const Room& room) {
  // The new slots go under the free ones, lowest index on top: tweens get the slots, and so the
  // order of update, they would have got had the slots been made as needed.
  freeSlots_.insert(freeSlots_.begin(), room.tweens, 0);
  for (std::size_t i = room.tweens; i-- > 0;) {
    freeSlots_[i] = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back().index = freeSlots_[i];
    stepped_.push_back(0);
  }
  // Every slot may be killed, and freed, within one update.
  freeSlots_.reserve(slots_.size());
  killedSlots_.reserve(slots_.size());
  if (room.paths > 0) {
    // Any path of that many waypoints needs the same storage, so a flat one stands for them all.
    const CatmullRomPath sized(std::vector<Vector2>(std::max<std::size_t>(room.pathWaypoints, 2)));
    // Measured, so that its copies carry the storage of the arc-length table too.
    sized.Length();
    sparePaths_.reserve(sparePaths_.size() + room.paths);
    sparePaths_.insert(sparePaths_.end(), room.paths, sized);
  }
  spareTimelines_.reserve(spareTimelines_.size() + room.sequences);
  for (std::size_t i = 0; i < room.sequences; ++i) spareTimelines_.emplace_back().reserve(room.sequenceEntries);
  // Every path and timeline may come back at once.
  sparePaths_.reserve(slots_.size());
  spareTimelines_.reserve(slots_.size());
}

void TweenManager::Update(float gameDelta, float realDelta) {
  gameDelta = SanitizedDelta(gameDelta, "game");
  realDelta = SanitizedDelta(realDelta, "real");
  BusyScope busy(*this);
  const std::uint64_t firstNew = nextSerial_;
  for (std::size_t index = 0; index < usedSlots_; ++index) {
    if (!stepped_[index]) continue;
    TweenSlot& slot = slots_[index];
    if (slot.alive && !slot.inSequence && slot.serial < firstNew) Step(slot, slot.realTime ? realDelta : gameDelta);
  }
}

void TweenManager::Step(TweenSlot& slot, float delta) {
  if (!(delta > 0) || slot.finished) return;
  if (slot.delayElapsed < slot.delay) {
    const float waiting = slot.delay - slot.delayElapsed;
    if (delta < waiting) {
      slot.delayElapsed += delta;
      return;
    }
    delta -= waiting;
    slot.delayElapsed = slot.delay;
  }
  if (!slot.started && !Begin(slot)) return;
  Walk(slot, Advance(slot, delta), true);
  if (slot.alive && slot.finished && slot.autoKill) KillSlot(slot);
}

bool TweenManager::Begin(TweenSlot& slot) {
  slot.started = true;
  slot.startCallbacksDue = true;
  slot.point = {};
  std::visit(
      [](auto& value) {
        if constexpr (requires { value.get; }) value.from = value.get();
      },
      slot.value);
  return slot.alive;
}

LoopPoint TweenManager::Advance(const TweenSlot& slot, float delta) const {
  LoopSplit split = Split(static_cast<double>(slot.point.time) + delta, slot.duration);
  if (slot.Endless()) {
    // A frame longer than two loops skips the whole loops between, keeping a yoyo's direction.
    if (split.whole > 2) split.whole = std::fmod(split.whole, 2) == 0 ? 2 : 1;
  } else if (static_cast<double>(slot.point.loop) + split.whole >= slot.loops) {
    return FinalPoint(slot);
  }
  return {slot.point.loop + static_cast<std::int64_t>(split.whole), split.time};
}

void TweenManager::Walk(TweenSlot& slot, LoopPoint target, bool fire) {
  const std::uint32_t move = ++slot.moves;
  const auto stillMoving = [&slot, move] { return slot.alive && slot.moves == move; };
  const LoopPoint current = slot.point;
  const bool forward = current <= target;
  if (!forward) slot.finished = false;
  // A tween of a value shows only where it lands; a sequence plays every loop for its callbacks.
  std::int64_t loop = slot.IsSequence() ? current.loop : target.loop;
  while (true) {
    const bool first = loop == current.loop;
    const bool last = loop == target.loop;
    if (!first) {
      EnterLoop(slot, forward);
      if (!stillMoving()) return;
    }
    const float from = first ? current.time : (forward ? 0 : slot.duration);
    const float to = last ? target.time : (forward ? slot.duration : 0);
    slot.point = {loop, to};
    PlayLoop(slot, loop, from, to, fire);
    if (!stillMoving()) return;
    if (last) break;
    loop += forward ? 1 : -1;
  }
  if (forward && !slot.Endless() && target == FinalPoint(slot) && !slot.finished) {
    slot.finished = true;
    if (fire) Invoke(slot.onComplete);
  }
}

// A new loop of a restarting sequence puts its tweens back to the start of the timeline (to its
// end when playing backwards) without calling anything.
void TweenManager::EnterLoop(TweenSlot& slot, bool forward) {
  if (!slot.IsSequence() || slot.loopType != LoopType::Restart) return;
  if (forward) {
    PlayTimeline(slot, slot.duration, 0, false);
  } else {
    PlayTimeline(slot, 0, slot.duration, false);
  }
}

void TweenManager::PlayLoop(TweenSlot& slot, std::int64_t loop, float from, float to, bool fire) {
  const std::uint32_t move = slot.moves;
  const bool backwards = slot.loopType == LoopType::Yoyo && loop % 2 != 0;
  const float timelineFrom = backwards ? slot.duration - from : from;
  const float timelineTo = backwards ? slot.duration - to : to;
  if (slot.IsSequence()) {
    PlayTimeline(slot, timelineFrom, timelineTo, fire);
  } else {
    Apply(slot, timelineTo / slot.duration);
  }
  if (fire && slot.alive && slot.moves == move) Invoke(slot.onUpdate);
}

void TweenManager::PlayTimeline(TweenSlot& slot, float from, float to, bool fire) {
  const std::uint32_t move = slot.moves;
  const auto stillMoving = [&slot, move] { return slot.alive && slot.moves == move; };
  // Entries are fixed once the sequence has started, so the vector is stable during callbacks.
  const std::vector<SequenceEntry>& entries = slot.entries;
  if (to >= from) {
    const bool startCallbacks = slot.startCallbacksDue && from <= 0;
    slot.startCallbacksDue = false;
    // At the end of the timeline every tween is at its end, whatever the rounding of the starts.
    const bool atEnd = to >= slot.duration;
    // Only the entries that are running are visited: those before them are settled, and those
    // after them have not begun (entries are sorted by start).
    for (std::size_t at = slot.settledEntries; at < entries.size(); ++at) {
      const SequenceEntry& entry = entries[at];
      if (!atEnd && !slot.playedBackwards && entry.start > to) break;
      bool settled = false;
      if (entry.callback) {
        const bool reached = entry.start > from || (startCallbacks && entry.start <= 0);
        if (fire && reached && entry.start <= to) entry.callback();
        settled = entry.start <= to;
      } else {
        const bool pastEnd = atEnd || to - entry.start >= entry.span;
        SeekChild(entry, pastEnd ? entry.span : to - entry.start, fire);
        settled = pastEnd && AtItsEnd(entry);
      }
      if (!stillMoving()) return;
      if (settled && at == slot.settledEntries) ++slot.settledEntries;
    }
  } else {
    slot.settledEntries = 0;
    slot.playedBackwards = true;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      if (entry->callback) {
        if (fire && entry->start >= to && entry->start < from) entry->callback();
      } else {
        SeekChild(*entry, to - entry->start, fire);
      }
      if (!stillMoving()) return;
    }
    // Played backwards to the start, the start callbacks have fired; rewound silently, they are due again.
    if (to <= 0) slot.startCallbacksDue = !fire;
  }
}

void TweenManager::SeekChild(const SequenceEntry& entry, float position, bool fire) {
  TweenSlot* found = Find(entry.index, entry.serial);
  if (!found || (position < 0 && !found->started)) return;
  TweenSlot& child = *found;
  position = std::clamp(position, 0.0f, entry.span);
  if (position < child.delay) {
    child.delayElapsed = position;
    if (child.started && child.point != LoopPoint{}) Walk(child, {}, fire);
    return;
  }
  child.delayElapsed = child.delay;
  const bool startsNow = !child.started;
  if (startsNow && !Begin(child)) return;
  const LoopPoint target =
      entry.span - position <= kEndTolerance ? FinalPoint(child) : PointAt(child, position - child.delay);
  if (!startsNow && target == child.point) return;
  Walk(child, target, fire);
}

bool TweenManager::AtItsEnd(const SequenceEntry& entry) {
  const TweenSlot* child = Find(entry.index, entry.serial);
  return !child || (child->started && child->point == FinalPoint(*child));
}

void TweenManager::Apply(TweenSlot& slot, float progress) {
  if (slot.drawingOnly && !drawing_ && progress > 0 && progress < 1) return;
  const float eased = Evaluate(slot.ease, progress);
  std::visit(
      [&slot, eased](auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, TweenedPath>) {
          value.set(slot.path.Evaluate(eased));
        } else if constexpr (!std::is_same_v<Value, std::monostate>) {
          value.set(Interpolate(value.from, value.to, eased));
        }
      },
      slot.value);
}

void TweenManager::KillTween(TweenSlot& slot, bool complete) {
  BusyScope busy(*this);
  if (complete) CompleteSlot(slot);
  KillSlot(slot);
}

void TweenManager::CompleteTween(TweenSlot& slot) {
  BusyScope busy(*this);
  CompleteSlot(slot);
}

void TweenManager::RestartTween(TweenSlot& slot) {
  if (slot.inSequence) {
    LogError("Tween: a tween inside a sequence cannot restart on its own");
    return;
  }
  BusyScope busy(*this);
  if (slot.started) {
    // Silently back to the start values: a sequence rewinds its tweens in reverse order.
    ++slot.moves;
    const bool backwards = slot.loopType == LoopType::Yoyo && slot.point.loop % 2 != 0;
    const float position = backwards ? slot.duration - slot.point.time : slot.point.time;
    if (slot.IsSequence()) {
      PlayTimeline(slot, position, 0, false);
    } else {
      Apply(slot, 0);
    }
  }
  slot.point = {};
  slot.finished = false;
  slot.delayElapsed = 0;
  slot.startCallbacksDue = true;
}

void TweenManager::CompleteSlot(TweenSlot& slot) {
  if (!slot.alive) return;
  if (!slot.finished) {
    slot.delayElapsed = slot.delay;
    if (!slot.started && !Begin(slot)) return;
    const LoopPoint end = slot.Endless() ? LoopPoint{slot.point.loop, slot.duration} : FinalPoint(slot);
    Walk(slot, end, true);
    if (!slot.alive || slot.point != end) return;  // a callback took the tween elsewhere
    if (slot.Endless()) {
      slot.finished = true;
      Invoke(slot.onComplete);
    }
  }
  if (slot.inSequence || slot.autoKill) KillSlot(slot);
}

void TweenManager::KillSlot(TweenSlot& slot) {
  if (!slot.alive) return;
  slot.alive = false;
  stepped_[slot.index] = 0;
  --activeCount_;
  killedSlots_.push_back(slot.index);
  for (const SequenceEntry& entry : slot.entries) {
    if (TweenSlot* child = Find(entry.index, entry.serial)) KillSlot(*child);
  }
  Invoke(slot.onKill);
}

void TweenManager::Release(TweenSlot& slot) {
  // Marked free only at the end: destroying the callbacks may run code that creates tweens.
  slot.serial = 0;
  if (slot.IsSequence()) {
    slot.entries.clear();
    spareTimelines_.push_back(std::move(slot.entries));
  } else if (std::holds_alternative<TweenedPath>(slot.value)) {
    sparePaths_.push_back(std::move(slot.path));
  }
  slot.value = std::monostate{};
  slot.onComplete = nullptr;
  slot.onUpdate = nullptr;
  slot.onKill = nullptr;
  freeSlots_.push_back(slot.index);
}

void TweenManager::DropStorage() {
  std::deque<TweenSlot>().swap(slots_);
  std::vector<std::uint8_t>().swap(stepped_);
  usedSlots_ = 0;
  std::vector<std::uint32_t>().swap(freeSlots_);
  std::vector<std::uint32_t>().swap(killedSlots_);
  std::vector<CatmullRomPath>().swap(sparePaths_);
  std::vector<std::vector<SequenceEntry>>().swap(spareTimelines_);
}

void TweenManager::KillAll(bool complete) {
  BusyScope busy(*this);
  const std::uint64_t firstNew = nextSerial_;
  for (std::size_t index = 0; index < usedSlots_; ++index) {
    TweenSlot& slot = slots_[index];
    if (!slot.alive || slot.inSequence || slot.serial >= firstNew) continue;
    if (complete) CompleteSlot(slot);
    KillSlot(slot);
  }
}

void TweenManager::CompleteAll() {
  BusyScope busy(*this);
  const std::uint64_t firstNew = nextSerial_;
  for (std::size_t index = 0; index < usedSlots_; ++index) {
    TweenSlot& slot = slots_[index];
    if (slot.alive && !slot.inSequence && slot.serial < firstNew) CompleteSlot(slot);
  }
}

void TweenManager::Kill(const void* target, bool complete) {
  if (!target) {
    LogError("TweenManager: Kill needs a target; nothing killed");
    return;
  }
  BusyScope busy(*this);
  const std::uint64_t firstNew = nextSerial_;
  for (std::size_t index = 0; index < usedSlots_; ++index) {
    TweenSlot& slot = slots_[index];
    if (!slot.alive || slot.target != target || slot.serial >= firstNew) continue;
    if (complete) CompleteSlot(slot);
    KillSlot(slot);
  }
}

void TweenManager::Clear() {
  BusyScope busy(*this);
  for (TweenSlot& slot : slots_) {
    if (!slot.alive) continue;
    slot.alive = false;
    stepped_[slot.index] = 0;
    killedSlots_.push_back(slot.index);
  }
  activeCount_ = 0;
  clearRequested_ = true;
}

bool TweenManager::CanChangeSequence(const TweenSlot& sequence) const {
  if (!sequence.started && !sequence.inSequence) return true;
  LogError("Tween: a sequence cannot change once it has started or joined another sequence");
  return false;
}

void TweenManager::AddTween(TweenSlot& sequence, const Tween& tween, Placement placement, float atTime) {
  if (!CanChangeSequence(sequence)) return;
  TweenSlot* child = tween.manager_ == this ? Find(tween.index_, tween.serial_) : nullptr;
  if (!child || child == &sequence) {
    LogError("Tween: a sequence takes only live tweens of its own manager, and not itself");
    return;
  }
  if (child->started || child->inSequence) {
    LogError("Tween: a tween that has started or belongs to a sequence cannot join another");
    return;
  }
  if (child->Endless()) {
    LogWarning("Tween: an endless tween plays once inside a sequence");
    child->loops = 1;
  }
  float start = sequence.timelineEnd;
  if (placement == Placement::Join) start = sequence.lastStart;
  if (placement == Placement::Insert) {
    if (!(atTime >= 0) || !std::isfinite(atTime)) {
      LogError("Tween: Insert needs a time of 0 seconds or more, got " + std::to_string(atTime) + "; using 0");
      atTime = 0;
    }
    start = atTime;
  }
  child->inSequence = true;
  stepped_[child->index] = 0;
  sequence.lastStart = start;
  AddEntry(sequence, {start, Span(*child), child->index, child->serial, {}});
}

void TweenManager::AddInterval(TweenSlot& sequence, float seconds) {
  if (!CanChangeSequence(sequence)) return;
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    LogError("Tween: AppendInterval needs 0 seconds or more, got " + std::to_string(seconds) + "; ignored");
    return;
  }
  sequence.timelineEnd += seconds;
  sequence.duration = std::max(sequence.timelineEnd, kShortestDuration);
}

void TweenManager::AddCallback(TweenSlot& sequence, std::function<void()> callback) {
  if (!CanChangeSequence(sequence)) return;
  if (!callback) {
    LogError("Tween: AppendCallback needs a callback; ignored");
    return;
  }
  AddEntry(sequence, {sequence.timelineEnd, 0, 0, 0, std::move(callback)});
}

void TweenManager::AddEntry(TweenSlot& sequence, SequenceEntry entry) {
  const float end = entry.start + entry.span;
  const auto after = std::upper_bound(sequence.entries.begin(), sequence.entries.end(), entry.start,
                                      [](float start, const SequenceEntry& other) { return start < other.start; });
  sequence.entries.insert(after, std::move(entry));
  sequence.timelineEnd = std::max(sequence.timelineEnd, end);
  sequence.duration = std::max(sequence.timelineEnd, kShortestDuration);
}

}  // namespace manifesto
