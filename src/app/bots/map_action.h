// The level's armed actions as a player takes them: the HUD button arms the action, then a short
// tap on the map chooses its target (a nation for Imperialism's coup and military operation, a
// resistance marker for Militarism's removal).
#pragma once

#include "app/bots/nation_tap.h"

namespace manifesto {

class Engine;
class InputState;
class LevelManager;
class Nation;

class MapAction {
 public:
  enum class Kind { StateCoup, MilitaryOperation, ResistanceRemoval };

  // Presses the action's button and aims the tap at the target; false, with nothing armed or
  // aimed, when the level refuses the button (no money, nothing to remove) or the target cannot
  // be hit.
  bool Start(Engine& engine, LevelManager& level, Kind kind, const Nation& target);
  // Whether a coup or a military operation can be pressed now: its perk bought, not waiting for
  // the last one's outcome, and paid for.
  static bool WarOperationReady(const LevelManager& level, Kind kind);
  void Feed(InputState& input) { tap_.Feed(input); }
  bool Active() const { return tap_.Active(); }

 private:
  NationTap tap_;
};

}  // namespace manifesto
