// Timings and easings of a nation marker's animations, set by the scene builder.
#pragma once

#include "platform/easing.h"

namespace manifesto {

// Seconds of real time: marker animations go on while the game is paused.
struct MarkerAnimation {
  float displayDuration = 2;
  float startDuration = 0.35f;
  float endDuration = 0.25f;
  Ease startAnimType = Ease::OutBack;
  Ease endAnimType = Ease::InBack;
};

}  // namespace manifesto
