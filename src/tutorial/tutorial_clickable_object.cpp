/*
 * Measures a release against the stored press time, where a negative value means no press.
 */
#include "tutorial/tutorial_clickable_object.h"

namespace manifesto {

bool TutorialClickableObject::OnRelease(double realTime) {
  if (used_ || pressedAt_ < 0) return false;
  const bool tap = realTime - pressedAt_ < kTapSeconds;
  pressedAt_ = -1;
  used_ = tap;
  return tap;
}

}  // namespace manifesto
