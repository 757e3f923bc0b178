// The three mixer levels behind the exposed volume parameters, in decibels, and the gains they give.
#include "platform/mixer_levels.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace manifesto {

namespace {

// Names match exactly, case included; the enum value doubles as the index into decibels_.
std::optional<std::size_t> GroupIndex(std::string_view parameter) {
  if (parameter == "MasterVolume") return static_cast<std::size_t>(MixerGroup::Master);
  if (parameter == "MusicVolume") return static_cast<std::size_t>(MixerGroup::Music);
  if (parameter == "SoundVolume") return static_cast<std::size_t>(MixerGroup::Sound);
  return std::nullopt;
}

}  // namespace

bool MixerLevels::Set(std::string_view parameter, float decibels) {
  const auto index = GroupIndex(parameter);
  if (!index || std::isnan(decibels)) return false;
  decibels_[*index] = decibels;
  return true;
}

// On an unknown name the caller's value is left untouched.
bool MixerLevels::Get(std::string_view parameter, float& decibels) const {
  const auto index = GroupIndex(parameter);
  if (!index) return false;
  decibels = decibels_[*index];
  return true;
}

// -20 dB gives 10^-1 = 0.1. Levels above 0 dB are capped at a gain of 1, and -80 dB gives exactly
// 0 rather than the 0.0001 of the formula.
float MixerLevels::DecibelsToGain(float decibels) {
  if (decibels <= kSilentDecibels) return 0;
  return std::min(1.0f, std::pow(10.0f, decibels / 20));
}

float MixerLevels::Gain(MixerGroup group) const {
  const float master = DecibelsToGain(decibels_[static_cast<std::size_t>(MixerGroup::Master)]);
  // The master group returns here, otherwise its own level would be multiplied in twice. With
  // master and music both at -20 dB, music gets 0.1 * 0.1 = 0.01.
  if (group == MixerGroup::Master) return master;
  return master * DecibelsToGain(decibels_[static_cast<std::size_t>(group)]);
}

}  // namespace manifesto
