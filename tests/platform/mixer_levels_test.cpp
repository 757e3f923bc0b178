// Mixer parameters: names, decibel to gain mapping and the master level applied to each group.
#include "platform/mixer_levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace manifesto {
namespace {

// Checks the volume parameters of MixerLevels, which are set and read in decibels by name and come
// out as linear gains for each group. Gain is 10^(dB/20), so -20 gives 0.1; values above 0 dB are
// held at 1.
TEST(MixerLevelsTest, DecibelsMapToLinearGain) {
  const std::pair<float, float> cases[] = {
      {0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f},
      {-80, 0}, {-120, 0},        {6, 1},      {-std::numeric_limits<float>::infinity(), 0},
  };
  for (const auto& [decibels, gain] : cases) {
    SCOPED_TRACE(decibels);
    EXPECT_NEAR(MixerLevels::DecibelsToGain(decibels), gain, 1e-4f);
  }
}

TEST(MixerLevelsTest, ParametersRoundTripAndUnknownNamesAreRefused) {
  MixerLevels levels;
  for (const char* name : {"MasterVolume", "MusicVolume", "SoundVolume"}) {
    SCOPED_TRACE(name);
    float decibels = 1;
    EXPECT_TRUE(levels.Get(name, decibels));
    EXPECT_EQ(decibels, 0);
    EXPECT_TRUE(levels.Set(name, -12.5f));
    EXPECT_TRUE(levels.Get(name, decibels));
    EXPECT_EQ(decibels, -12.5f);
    // NaN is refused, and the earlier -12.5 must survive the attempt.
    EXPECT_FALSE(levels.Set(name, std::nanf("")));
    EXPECT_TRUE(levels.Get(name, decibels));
    EXPECT_EQ(decibels, -12.5f);
  }
  float untouched = 3;
  EXPECT_FALSE(levels.Set("VoiceVolume", 0));
  // Names are matched with case, and a failed Get leaves its output alone.
  EXPECT_FALSE(levels.Get("mastervolume", untouched));
  EXPECT_EQ(untouched, 3);
}

TEST(MixerLevelsTest, MasterScalesEveryGroupAndGroupsAreIndependent) {
  MixerLevels levels;
  levels.Set("MasterVolume", -6.0206f);
  levels.Set("SoundVolume", -6.0206f);
  EXPECT_NEAR(levels.Gain(MixerGroup::Master), 0.5f, 1e-4f);
  // Master and group gains multiply: 0.5 * 0.5 = 0.25. Music stays at 0 dB, so it gets the
  // master's 0.5 alone.
  EXPECT_NEAR(levels.Gain(MixerGroup::Sound), 0.25f, 1e-4f);
  EXPECT_NEAR(levels.Gain(MixerGroup::Music), 0.5f, 1e-4f);
  levels.Set("MasterVolume", -80);
  // Compared exactly, because the formula would give 0.0001 at -80 dB and this level must be
  // silent.
  EXPECT_EQ(levels.Gain(MixerGroup::Music), 0);
  EXPECT_EQ(levels.Gain(MixerGroup::Sound), 0);
}

}  // namespace
}  // namespace manifesto
