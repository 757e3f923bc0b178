// Starting the scene's music.
#include "ui/views/common/music_player.h"

#include "platform/audio.h"
#include "platform/engine.h"

namespace manifesto {

void MusicPlayer::Start() {
  Audio& audio = engine().audio();
  audio.PlayMusic(audio.LoadSound(clip_), true);
}

}  // namespace manifesto
