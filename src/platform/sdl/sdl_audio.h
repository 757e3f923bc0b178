// Audio on SDL_mixer: OGG and WAV clips, one music stream, and mixer groups driven by decibel parameters.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_mixer.h>

#include "platform/audio.h"
#include "platform/mixer_levels.h"

namespace manifesto {

class SdlAudio : public Audio {
 public:
  // Opens the audio device; null with the reason in error when there is none.
  // Relative clip paths are read under contentDir.
  static std::unique_ptr<SdlAudio> Open(const std::string& contentDir, std::string& error);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Checks that the file can be opened; a clip is decoded when it is first played, as a sound
  // (fully in memory) or as music (streamed), so long music never sits decoded in memory.
  SoundId LoadSound(const std::string& path) override;
  void PlayOneShot(SoundId sound, MixerGroup group = MixerGroup::Sound) override;
  void PlayMusic(SoundId music, bool loop) override;
  void StopMusic() override;
  bool SetFloat(std::string_view parameter, float decibels) override;
  bool GetFloat(std::string_view parameter, float& decibels) const override;

 private:
  static constexpr int kChannelCount = 16;

  struct Clip {
    std::string path;  // resolved
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    bool chunkFailed = false;  // logged once, never retried
    bool musicFailed = false;
  };

  explicit SdlAudio(std::string contentDir);

  Clip* Find(SoundId sound);
  void ApplyLevels();
  static int MixerVolume(float gain);

  std::string contentDir_;
  MixerLevels levels_;
  std::vector<Clip> clips_;  // SoundId n is clips_[n - 1]
  std::unordered_map<std::string, SoundId> idsByPath_;
  std::array<MixerGroup, kChannelCount> channelGroups_{};
};

}  // namespace manifesto
