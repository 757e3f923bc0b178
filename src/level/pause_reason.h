// Why the level stands still apart from the player's own pause; the level runs only when none holds.
#pragma once

namespace manifesto {

enum class PauseReason {
  // A panel that asks for the player's attention: a news, the first nation, a special perk, the
  // settings, the question before leaving.
  Popup,
  // The level tutorial's steps, and a new Militarism level until its own tutorial has set it off.
  Tutorial,
  // A rewarded advertisement over the level; the level's sound is muted meanwhile.
  Advertisement,
  // The level is over: it stays still under whatever follows its end.
  LevelOver,
  // A pause asked without a reason of its own (the level's `SetGameSpeed`).
  Interruption,
  // The window lost the focus or was minimised: nobody watches the level until it comes back.
  Background,
};

inline constexpr int kPauseReasonCount = 6;

}  // namespace manifesto
