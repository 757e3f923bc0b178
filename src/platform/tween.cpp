// Tween handle: settings go straight to the tween's slot, control goes through the manager.
#include "platform/tween.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/tween_manager.h"

namespace manifesto {
namespace {

// A sequence stores a tween's span (delay plus loops times duration) when the tween joins, so a
// later change would leave that stored span wrong.
bool CanChangeTiming(const TweenSlot& slot, const char* setting) {
  if (!slot.started && !slot.inSequence) return true;
  LogError(std::string("Tween: ") + setting + " cannot change once the tween has started or joined a sequence");
  return false;
}

}  // namespace

// Looked up anew on every call: the serial must match as well as the index, so a handle whose slot
// now holds another tween gets null.
TweenSlot* Tween::Slot() const { return manager_ ? manager_->Find(index_, serial_) : nullptr; }

Tween& Tween::SetEase(Ease ease) {
  if (TweenSlot* slot = Slot()) slot->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenSlot* slot = Slot();
  if (!slot || !CanChangeTiming(*slot, "the delay")) return *this;
  // NaN fails every comparison, so the negated test catches it along with negatives; isfinite
  // stops infinity.
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    LogError("Tween: delay must be a number of seconds from 0, got " + std::to_string(seconds) + "; using 0");
    seconds = 0;
  }
  slot->delay = seconds;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  TweenSlot* slot = Slot();
  if (!slot || !CanChangeTiming(*slot, "the loops")) return *this;
  if (count < -1) {
    LogError("Tween: loops must be -1 (endless) or a count, got " + std::to_string(count) + "; using 1");
    count = 1;
  }
  // The manager ends a tween at loop `loops - 1`, so a stored 0 would put the end at loop -1.
  slot->loops = count == 0 ? 1 : count;
  slot->loopType = type;
  return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
  // Read at each update, so a running tween changes clocks from its next step.
  if (TweenSlot* slot = Slot()) slot->realTime = independentOfTimeScale;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (TweenSlot* slot = Slot()) slot->target = target;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenSlot* slot = Slot()) slot->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetDrawingOnly(bool drawingOnly) {
  if (TweenSlot* slot = Slot()) slot->drawingOnly = drawingOnly;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  // A callback may replace itself here while running: the manager moves it out first and keeps the
  // new one.
  if (TweenSlot* slot = Slot()) slot->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenSlot* slot = Slot()) slot->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (TweenSlot* slot = Slot()) slot->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  // A callback may kill its own tween, as slots are released only when the outermost manager
  // operation ends.
  if (TweenSlot* slot = Slot()) manager_->KillTween(*slot, complete);
}

void Tween::Complete() {
  if (TweenSlot* slot = Slot()) manager_->CompleteTween(*slot);
}

void Tween::Restart() {
  if (TweenSlot* slot = Slot()) manager_->RestartTween(*slot);
}

// Already false inside OnKill, because the slot is marked dead before that callback runs.
bool Tween::IsActive() const { return Slot() != nullptr; }

}  // namespace manifesto
