// Audio on SDL_mixer: OGG and WAV clips, one music stream, and mixer groups driven by decibel parameters.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <cmath>

#include "platform/content_path.h"
#include "platform/log.h"

namespace manifesto {

// Each failure undoes exactly what was started before it, because no SdlAudio exists yet whose
// destructor could do so. Once the object is built, the destructor takes over the shutdown.
std::unique_ptr<SdlAudio> SdlAudio::Open(const std::string& contentDir, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  // Without the OGG decoder WAV clips still play; OGG ones then fail to load, each with its own log line.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) LogWarning(std::string("Audio: no OGG support: ") + Mix_GetError());
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    error = std::string("cannot open the audio device: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannelCount);
  std::unique_ptr<SdlAudio> audio(new SdlAudio(contentDir));
  audio->ApplyLevels();
  return audio;
}

SdlAudio::SdlAudio(std::string contentDir) : contentDir_(std::move(contentDir)) {
  channelGroups_.fill(MixerGroup::Sound);
}

// Playback halts first, since the clips freed next may still be in use by the mixer; they must in
// turn be freed before the device closes.
SdlAudio::~SdlAudio() {
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (Clip& clip : clips_) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    if (clip.music) Mix_FreeMusic(clip.music);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundId SdlAudio::LoadSound(const std::string& path) {
  // Failures are remembered as id 0, so a missing file is logged once per path and is not looked
  // for again.
  if (const auto known = idsByPath_.find(path); known != idsByPath_.end()) return known->second;
  std::string resolved = ResolveContentPath(contentDir_, path);
  SDL_RWops* file = SDL_RWFromFile(resolved.c_str(), "rb");
  if (!file) {
    LogError("Audio: cannot read " + resolved + ": " + SDL_GetError());
    idsByPath_.emplace(path, 0);
    return 0;
  }
  SDL_RWclose(file);
  clips_.push_back(Clip{.path = std::move(resolved)});
  // Taken after the push, so the first clip gets id 1 and 0 stays free to mean no sound.
  const auto id = static_cast<SoundId>(clips_.size());
  idsByPath_.emplace(path, id);
  return id;
}

SdlAudio::Clip* SdlAudio::Find(SoundId sound) {
  if (sound == 0 || sound > clips_.size()) return nullptr;
  return &clips_[sound - 1];
}

// Decodes on first use and keeps the chunk for later shots. A clip that failed to decode returns
// early from then on, without another log line.
void SdlAudio::PlayOneShot(SoundId sound, MixerGroup group) {
  Clip* clip = Find(sound);
  if (!clip || clip->chunkFailed) return;
  if (!clip->chunk) {
    clip->chunk = Mix_LoadWAV(clip->path.c_str());
    if (!clip->chunk) {
      LogError("Audio: cannot decode " + clip->path + ": " + Mix_GetError());
      clip->chunkFailed = true;
      return;
    }
  }
  // Every channel busy: this shot is dropped, as on any mixer with a fixed voice count.
  const int channel = Mix_PlayChannel(-1, clip->chunk, 0);
  if (channel < 0 || channel >= kChannelCount) return;
  channelGroups_[static_cast<std::size_t>(channel)] = group;
  // The mixer picks the channel, so its volume can only be set once playback has begun. Recording
  // the group lets ApplyLevels adjust the shot while it is still sounding.
  Mix_Volume(channel, MixerVolume(levels_.Gain(group)));
}

// Keeps its own handle and failure flag, so one clip can serve both as music and as a sound.
void SdlAudio::PlayMusic(SoundId music, bool loop) {
  Clip* clip = Find(music);
  if (!clip || clip->musicFailed) return;
  if (!clip->music) {
    clip->music = Mix_LoadMUS(clip->path.c_str());
    if (!clip->music) {
      LogError("Audio: cannot decode music " + clip->path + ": " + Mix_GetError());
      clip->musicFailed = true;
      return;
    }
  }
  // For SDL_mixer, -1 repeats without end and 1 plays the track once.
  if (Mix_PlayMusic(clip->music, loop ? -1 : 1) != 0)
    LogError(std::string("Audio: cannot play music: ") + Mix_GetError());
}

void SdlAudio::StopMusic() { Mix_HaltMusic(); }

// An unknown parameter returns false and leaves the volumes untouched; a known one is heard at
// once, even on sounds already playing.
bool SdlAudio::SetFloat(std::string_view parameter, float decibels) {
  if (!levels_.Set(parameter, decibels)) return false;
  ApplyLevels();
  return true;
}

bool SdlAudio::GetFloat(std::string_view parameter, float& decibels) const { return levels_.Get(parameter, decibels); }

void SdlAudio::ApplyLevels() {
  Mix_VolumeMusic(MixerVolume(levels_.Gain(MixerGroup::Music)));
  for (int channel = 0; channel < kChannelCount; ++channel)
    Mix_Volume(channel, MixerVolume(levels_.Gain(channelGroups_[static_cast<std::size_t>(channel)])));
}

// Maps gain 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 becomes 64.
int SdlAudio::MixerVolume(float gain) { return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)); }

}  // namespace manifesto
