// The level's screen under the HUD: the ocean and the ideology's name. The way back to the menu
// is the settings panel's save-and-quit (and Escape once nothing else is open).
#pragma once

#include "ui/canvas.h"

namespace manifesto {

class LevelScreen : public ui::Canvas {
 public:
  LevelScreen() : ui::Canvas("LevelScreen") {}

  void Awake() override;
};

}  // namespace manifesto
