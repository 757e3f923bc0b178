// SDL_mixer audio on the dummy device: parameters, loading failures and lazily decoded clips.
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log.h"

namespace manifesto {
namespace {

// A short 16-bit mono PCM WAV file of silence.
void WriteWav(const std::filesystem::path& path) {
  // 2205 samples at 22050 Hz last a tenth of a second; at two bytes each they make 4410 data
  // bytes.
  constexpr std::uint32_t rate = 22050, samples = 2205;
  std::ofstream file(path, std::ios::binary);
  // Puts out the low bytes of the value, least significant first, as WAV wants whatever the host's
  // byte order: word(22050, 4) writes 22 56 00 00 in hex.
  const auto word = [&](std::uint32_t value, int bytes) {
    for (int index = 0; index < bytes; ++index) file.put(static_cast<char>((value >> (8 * index)) & 0xFF));
  };
  file << "RIFF";
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
  // data header make 36, so 4446 with the samples.
  word(36 + samples * 2, 4);
  file << "WAVEfmt ";
  // Format chunk size, PCM, one channel, sample rate, byte rate, block size, bits per sample.
  const std::pair<std::uint32_t, int> format[] = {{16, 4}, {1, 2}, {1, 2}, {rate, 4}, {rate * 2, 4}, {2, 2}, {16, 2}};
  for (const auto& [value, bytes] : format) word(value, bytes);
  file << "data";
  word(samples * 2, 4);
  for (std::uint32_t index = 0; index < samples; ++index) word(0, 2);
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // as under ctest, also when run by hand
    // The process id keeps test processes that run side by side out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() / ("manifesto_sdl_audio_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    std::string error;
    audio_ = SdlAudio::Open(folder_.string(), error);
    ASSERT_NE(audio_, nullptr) << error;
    // Added after Open, so the exact line counts in the tests leave out what opening logged.
    sink_ = Log::Current().AddSink([this](LogLevel, std::string_view line) { logLines_.emplace_back(line); });
  }

  void TearDown() override {
    // The sink writes into this fixture's logLines_, so it must be gone before the fixture is.
    Log::Current().RemoveSink(sink_);
    audio_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::unique_ptr<SdlAudio> audio_;
  std::filesystem::path folder_;
  std::vector<std::string> logLines_;
  int sink_ = 0;
};

TEST_F(SdlAudioTest, DecibelParametersRoundTrip) {
  for (const char* name : {"MasterVolume", "MusicVolume", "SoundVolume"}) {
    for (const float decibels : {0.0f, -6.5f, -80.0f}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(decibels));
      EXPECT_TRUE(audio_->SetFloat(name, decibels));
      // Starts at a value that none of the cases sets, so a GetFloat that left it untouched would
      // fail the comparison.
      float read = 1;
      EXPECT_TRUE(audio_->GetFloat(name, read));
      EXPECT_EQ(read, decibels);
    }
  }
}

TEST_F(SdlAudioTest, LevelsReachTheMixerAsVolumes) {
  struct Case {
    float master, music, sound;
    int musicVolume, channelVolume;
  };
  // A level scales the volume by 10^(dB/20), so -6.0206 dB halves it, and master multiplies with
  // the group's own level: 128 * 0.5 * 0.5 = 32 for music in the third case. At -80 dB the factor
  // is 0.0001, which leaves 0.
  const Case cases[] = {
      {0, 0, 0, MIX_MAX_VOLUME, MIX_MAX_VOLUME},
      {0, -80, -6.0206f, 0, MIX_MAX_VOLUME / 2},
      {-6.0206f, -6.0206f, 0, MIX_MAX_VOLUME / 4, MIX_MAX_VOLUME / 2},
      {-80, 0, 0, 0, 0},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(std::to_string(testCase.master) + " " + std::to_string(testCase.music) + " " +
                 std::to_string(testCase.sound));
    // Levels carry over from one case to the next, so each case sets all three.
    audio_->SetFloat("MasterVolume", testCase.master);
    audio_->SetFloat("MusicVolume", testCase.music);
    audio_->SetFloat("SoundVolume", testCase.sound);
    // A volume of -1 asks SDL_mixer for the current value without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), testCase.musicVolume);
    EXPECT_EQ(Mix_Volume(0, -1), testCase.channelVolume);
  }
}

TEST_F(SdlAudioTest, UnknownParametersAreRefused) {
  float read = 7;
  EXPECT_FALSE(audio_->SetFloat("Volume", -10));
  EXPECT_FALSE(audio_->GetFloat("Volume", read));
  EXPECT_EQ(read, 7);
}

TEST_F(SdlAudioTest, AMissingFileIsZeroAndLoggedOnce) {
  EXPECT_EQ(audio_->LoadSound("sounds/missing.ogg"), 0u);
  EXPECT_EQ(audio_->LoadSound("sounds/missing.ogg"), 0u);
  ASSERT_EQ(logLines_.size(), 1u);
  EXPECT_NE(logLines_[0].find("sounds/missing.ogg"), std::string::npos);
}

TEST_F(SdlAudioTest, PlayingNothingIsHarmless) {
  // Neither 0 nor 42 was handed out by LoadSound here; both must be passed over without a log
  // line.
  audio_->PlayOneShot(0);
  audio_->PlayOneShot(42, MixerGroup::Music);
  audio_->PlayMusic(0, true);
  audio_->PlayMusic(42, false);
  audio_->StopMusic();
  EXPECT_TRUE(logLines_.empty());
}

TEST_F(SdlAudioTest, AClipPlaysAsSoundAndAsMusicUnderItsContentPath) {
  WriteWav(folder_ / "click.wav");
  const SoundId clip = audio_->LoadSound("click.wav");
  ASSERT_NE(clip, 0u);
  EXPECT_EQ(audio_->LoadSound("click.wav"), clip);
  audio_->PlayOneShot(clip);
  audio_->PlayOneShot(clip, MixerGroup::Master);
  audio_->SetFloat("SoundVolume", -20);
  audio_->PlayMusic(clip, true);
  audio_->StopMusic();
  EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

TEST_F(SdlAudioTest, AFileThatIsNotAudioFailsWhenFirstPlayedAndIsLoggedOnce) {
  std::ofstream(folder_ / "notes.ogg") << "not a sound";
  const SoundId clip = audio_->LoadSound("notes.ogg");
  // The file exists, so it gets an id although its content is no audio; the failure shows up only
  // on playing.
  ASSERT_NE(clip, 0u);
  audio_->PlayOneShot(clip);
  audio_->PlayOneShot(clip);
  EXPECT_EQ(logLines_.size(), 1u);
  audio_->PlayMusic(clip, true);
  audio_->PlayMusic(clip, true);
  // Playing as a sound and playing as music each log their own failure once, so four calls leave
  // two lines.
  EXPECT_EQ(logLines_.size(), 2u);
}

}  // namespace
}  // namespace manifesto
