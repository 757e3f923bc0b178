// The level's screen: the ocean, the ideology's name and the way back to the menu.
#pragma once

#include "ui/canvas.h"

namespace manifesto {

class LevelScreen : public ui::Canvas {
 public:
  LevelScreen() : ui::Canvas("LevelScreen") {}

  void Awake() override;
  void Update() override;
};

}  // namespace manifesto
