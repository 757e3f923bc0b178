// The level's screen: the ocean, the ideology's name and the hint of the way back to the menu
// (Escape, which the HUD handles once nothing else is open).
#pragma once

#include "ui/canvas.h"

namespace manifesto {

class LevelScreen : public ui::Canvas {
 public:
  LevelScreen() : ui::Canvas("LevelScreen") {}

  void Awake() override;
};

}  // namespace manifesto
