// Sounds, music and mixer groups whose levels are decibel parameters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace manifesto {

using SoundId = std::uint32_t;  // 0 means none

enum class MixerGroup { Master, Music, Sound };

class Audio {
 public:
  virtual ~Audio() = default;

  // Loads a clip from a file under the content folder; 0 when it cannot be read.
  virtual SoundId LoadSound(const std::string& path) = 0;
  virtual void PlayOneShot(SoundId sound, MixerGroup group = MixerGroup::Sound) = 0;
  virtual void PlayMusic(SoundId music, bool loop) = 0;
  virtual void StopMusic() = 0;

  // Exposed parameters "MasterVolume", "MusicVolume", "SoundVolume" in decibels (0 full, -80 silent).
  // Returns false for an unknown parameter name.
  virtual bool SetFloat(std::string_view parameter, float decibels) = 0;
  virtual bool GetFloat(std::string_view parameter, float& decibels) const = 0;
};

}  // namespace manifesto
