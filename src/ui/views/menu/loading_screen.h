// The start-up loading screen: title, a progress bar driven by the game manager, and a hint line.
#pragma once

#include "ui/canvas.h"

namespace manifesto {

namespace ui {
class ProgressBar;
class Text;
}  // namespace ui

class LoadingScreen : public ui::Canvas {
 public:
  LoadingScreen() : ui::Canvas("LoadingScreen", DrawLayer::Overlay) {}

  void Awake() override;
  void Update() override;
  // The loading routine runs after the updates: read again here, the screen is gone on the frame
  // the load ends rather than the next.
  void Draw(Renderer& renderer) override;

 private:
  void ShowLoadState();

  ui::ProgressBar* bar_ = nullptr;
  ui::Text* hint_ = nullptr;
};

}  // namespace manifesto
