// Plays a music clip in a loop from its scene's start.
#pragma once

#include <string>

#include "platform/scene_object.h"

namespace manifesto {

// The music goes on through later scenes until another player starts its own, so one loop can
// carry the whole game; its level is the "MusicVolume" mixer parameter.
class MusicPlayer : public SceneObject {
 public:
  explicit MusicPlayer(std::string clip) : SceneObject("MusicPlayer"), clip_(std::move(clip)) {}

  void Start() override;

 private:
  std::string clip_;
};

}  // namespace manifesto
