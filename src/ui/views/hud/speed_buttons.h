// The three game-speed buttons: the one in force is shown active and cannot be pressed again.
#pragma once

#include <string>

#include "level/game_speed_state.h"
#include "ui/widget.h"

namespace manifesto {

namespace ui {
class Button;
}

class SpeedButtons : public ui::Widget {
 public:
  // The buttons are "hud/pauseButton", "hud/playButton" and "hud/fastButton", with the keys 1, 2 and 3.
  SpeedButtons();

  ui::Button& pauseButton() { return *pause_; }
  ui::Button& playButton() { return *play_; }
  ui::Button& fastButton() { return *fast_; }

  // The button of `speed` disabled with its active look, the two others enabled and inactive.
  void Show(GameSpeedState speed);

 private:
  ui::Button* pause_;
  ui::Button* play_;
  ui::Button* fast_;
};

}  // namespace manifesto
