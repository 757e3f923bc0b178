// Audio that plays nothing: for tests and headless runs; it keeps the mixer levels and what was asked to play.
#include "platform/silent_audio.h"

namespace manifesto {

SoundId SilentAudio::LoadSound(const std::string&) { return nextSound_++; }

void SilentAudio::PlayOneShot(SoundId sound, MixerGroup) {
  if (sound == 0) return;
  ++oneShotCount_;
  lastOneShot_ = sound;
}

void SilentAudio::PlayMusic(SoundId music, bool) { currentMusic_ = music; }

void SilentAudio::StopMusic() { currentMusic_ = 0; }

bool SilentAudio::SetFloat(std::string_view parameter, float decibels) { return levels_.Set(parameter, decibels); }

bool SilentAudio::GetFloat(std::string_view parameter, float& decibels) const {
  return levels_.Get(parameter, decibels);
}

}  // namespace manifesto
