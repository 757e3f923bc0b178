// The three mixer levels behind the exposed volume parameters, in decibels, and the gains they give.
#pragma once

#include <array>
#include <string_view>

#include "platform/audio.h"

namespace manifesto {

class MixerLevels {
 public:
  // At or below this level a group is silent.
  static constexpr float kSilentDecibels = -80;

  // "MasterVolume", "MusicVolume", "SoundVolume"; false for another name or a NaN level.
  bool Set(std::string_view parameter, float decibels);
  bool Get(std::string_view parameter, float& decibels) const;

  // Linear gain in [0, 1] of a group after the master level: 10^(dB/20) of each, multiplied.
  float Gain(MixerGroup group) const;

  static float DecibelsToGain(float decibels);

 private:
  std::array<float, 3> decibels_{};  // by MixerGroup
};

}  // namespace manifesto
