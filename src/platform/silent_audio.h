// Audio that plays nothing: for tests and headless runs; it keeps the mixer levels and what was asked to play.
#pragma once

#include "platform/audio.h"
#include "platform/mixer_levels.h"

namespace manifesto {

class SilentAudio : public Audio {
 public:
  // Every path gets a new non-zero id, so game code behaves as if each clip loaded.
  SoundId LoadSound(const std::string& path) override;
  void PlayOneShot(SoundId sound, MixerGroup group = MixerGroup::Sound) override;
  void PlayMusic(SoundId music, bool loop) override;
  void StopMusic() override;
  bool SetFloat(std::string_view parameter, float decibels) override;
  bool GetFloat(std::string_view parameter, float& decibels) const override;

  // What game code asked for, so its tests can check that a sound was played.
  int OneShotCount() const { return oneShotCount_; }
  SoundId LastOneShot() const { return lastOneShot_; }
  SoundId CurrentMusic() const { return currentMusic_; }  // 0 when stopped

 private:
  MixerLevels levels_;
  SoundId nextSound_ = 1;
  int oneShotCount_ = 0;
  SoundId lastOneShot_ = 0;
  SoundId currentMusic_ = 0;
};

}  // namespace manifesto
