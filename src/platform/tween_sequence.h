// Handle to a sequence: a timeline of tweens, gaps and callbacks played as one tween.
#pragma once

#include <functional>

#include "platform/tween.h"

namespace manifesto {

// Tweens put in a sequence are driven by it: their own clock setting is ignored, their timing is
// fixed when they are added, and they die with the sequence. Set up the tweens (ease, delay,
// loops) before adding them, and fill the sequence before its first update; later additions are
// rejected with a logged error, as are tweens that have already started or belong to another
// sequence. An endless tween plays once inside a sequence.
class TweenSequence : public Tween {
 public:
  TweenSequence() = default;

  // Adds the tween at the end of the timeline.
  TweenSequence& Append(Tween tween);
  // Lengthens the timeline by `seconds` of nothing.
  TweenSequence& AppendInterval(float seconds);
  // Adds a call at the end of the timeline.
  TweenSequence& AppendCallback(std::function<void()> callback);
  // Adds the tween at the same time as the tween added last (by Append, Join or Insert).
  TweenSequence& Join(Tween tween);
  // Adds the tween `atTime` seconds after the start of the timeline.
  TweenSequence& Insert(float atTime, Tween tween);

 private:
  friend class TweenManager;

  TweenSequence(TweenManager* manager, std::uint32_t index, std::uint64_t serial) : Tween(manager, index, serial) {}
};

}  // namespace manifesto
