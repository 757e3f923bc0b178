// The start-up loading screen: title, a progress bar driven by the game manager, and a hint line.
#pragma once

#include "platform/scene_object.h"

namespace manifesto {

class LoadingScreen : public SceneObject {
 public:
  LoadingScreen() : SceneObject("LoadingScreen") {}

  void Awake() override;
  void Draw(Renderer& renderer) override;
  DrawLayer Layer() const override { return DrawLayer::Overlay; }
};

}  // namespace manifesto
