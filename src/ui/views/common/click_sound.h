// The click of a screen's buttons: one short clip on the sound mixer group.
#pragma once

#include "platform/audio.h"

namespace manifesto {

class ClickSound {
 public:
  static constexpr const char* kDefaultClip = "sounds/click.ogg";

  void Load(Audio& audio) { soundClip = audio.LoadSound(kDefaultClip); }
  // Plays nothing while no clip is loaded.
  void PlaySound(Audio& audio) const {
    if (soundClip != 0) audio.PlayOneShot(soundClip);
  }

  SoundId soundClip = 0;
};

}  // namespace manifesto
