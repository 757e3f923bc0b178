/*
 * Combines the selected speed and the set of held pause reasons into one clock scale and one
 * master volume: Select, Pause and Resume change the state and then call Apply, which pushes the
 * combined result out.
 */
#include "level/level_speed.h"

#include <string_view>

#include "platform/audio.h"
#include "platform/clock.h"

namespace manifesto {

namespace {

constexpr std::string_view kMasterVolume = "MasterVolume";
constexpr float kMuted = -80;
constexpr float kFullVolume = 0;

}  // namespace

void LevelSpeed::Attach(Clock& clock, Audio& audio) {
  clock_ = &clock;
  audio_ = &audio;
  // A level starts with its sound on, even after one left while muted.
  audio_->SetFloat(kMasterVolume, kFullVolume);
  muted_ = false;
}

void LevelSpeed::Select(GameSpeedState speed) {
  selected_ = speed;
  Apply();
}

void LevelSpeed::Pause(PauseReason reason) {
  reasons_.set(Index(reason));
  Apply();
}

void LevelSpeed::Resume(PauseReason reason) {
  reasons_.reset(Index(reason));
  Apply();
}

void LevelSpeed::Apply() {
  if (clock_) clock_->SetTimeScale(GameSpeedTimeScale(Current()));
  const bool muted = Holds(PauseReason::Advertisement);
  // The volume is written only when the mute state flips, so other pauses during an advertisement
  // leave it alone.
  if (!audio_ || muted == muted_) return;
  audio_->SetFloat(kMasterVolume, muted ? kMuted : kFullVolume);
  muted_ = muted;
}

}  // namespace manifesto
