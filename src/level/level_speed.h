// The level's speed and pause. It owns the speed the player chose, the reasons that hold the level
// still, whether the level runs at all (before the first nation the calendar waits), and what
// follows from them: the clock's time scale and the master volume. No other code of the level
// sets either of those two.
#pragma once

#include <bitset>

#include "level/game_speed_state.h"
#include "level/pause_reason.h"

namespace manifesto {

class Audio;
class Clock;

class LevelSpeed {
 public:
  // Until attached the state changes but drives nothing.
  void Attach(Clock& clock, Audio& audio);

  // Paused while any reason holds, else the player's choice.
  GameSpeedState Current() const { return reasons_.any() ? GameSpeedState::Paused : selected_; }
  GameSpeedState Selected() const { return selected_; }
  bool IsPaused() const { return Current() == GameSpeedState::Paused; }
  bool Holds(PauseReason reason) const { return reasons_.test(Index(reason)); }

  // The player's choice, from the HUD's speed buttons and keys; a reason still holding keeps the
  // level paused and the choice waits for it.
  void Select(GameSpeedState speed);
  // Holding a reason twice is holding it once; resuming one not held only re-applies the speed.
  void Pause(PauseReason reason);
  void Resume(PauseReason reason);

  // The level runs: the first nation is chosen or the stored level resumed. Setting it leaves the
  // clock as it is.
  bool Running() const { return running_; }
  void SetRunning(bool running) { running_ = running; }

  // Sets the clock's time scale and the volume from the state.
  void Apply();

 private:
  static int Index(PauseReason reason) { return static_cast<int>(reason); }

  GameSpeedState selected_ = GameSpeedState::Played;
  std::bitset<kPauseReasonCount> reasons_;
  bool running_ = false;
  bool muted_ = false;
  Clock* clock_ = nullptr;
  Audio* audio_ = nullptr;
};

}  // namespace manifesto
