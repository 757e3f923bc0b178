// The level's game speeds and the engine time scale each one runs at.
#pragma once

namespace manifesto {

enum class GameSpeedState { Played = 0, Paused = 1, Fast = 2 };

constexpr float GameSpeedTimeScale(GameSpeedState speed) {
  switch (speed) {
    case GameSpeedState::Paused:
      return 0;
    case GameSpeedState::Fast:
      return 2;
    case GameSpeedState::Played:
      break;
  }
  return 1;
}

}  // namespace manifesto
