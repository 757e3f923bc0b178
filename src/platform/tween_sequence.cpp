// Sequence handle: each addition is checked and placed on the timeline by the manager.
#include "platform/tween_sequence.h"

#include <utility>

#include "platform/tween_manager.h"

namespace manifesto {

// Each addition looks the slot up anew and does nothing when Slot() gives null, yet still returns
// this handle, so a chain of calls carries on either way. The 0 only fills the time parameter:
// Append and Join take their place from the sequence's own timelineEnd and lastStart.
TweenSequence& TweenSequence::Append(Tween tween) {
  if (TweenSlot* slot = Slot()) manager_->AddTween(*slot, tween, TweenManager::Placement::Append, 0);
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  if (TweenSlot* slot = Slot()) manager_->AddInterval(*slot, seconds);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
  // Moved, so whatever the callable captured is not copied on its way to the manager.
  if (TweenSlot* slot = Slot()) manager_->AddCallback(*slot, std::move(callback));
  return *this;
}

TweenSequence& TweenSequence::Join(Tween tween) {
  if (TweenSlot* slot = Slot()) manager_->AddTween(*slot, tween, TweenManager::Placement::Join, 0);
  return *this;
}

TweenSequence& TweenSequence::Insert(float atTime, Tween tween) {
  if (TweenSlot* slot = Slot()) manager_->AddTween(*slot, tween, TweenManager::Placement::Insert, atTime);
  return *this;
}

}  // namespace manifesto
