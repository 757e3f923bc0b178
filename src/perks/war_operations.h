// The state of the level's war operations (the code is in level_war_operations.cpp). Owns: the
// prices of resistance, a state coup and a military operation; the two operations' blocks; which
// action is armed and waits for the tap that chooses its target; the nations an operation is
// under way in; and whether the first resistant nation has appeared.
#pragma once

namespace manifesto {

class Nation;

struct WarOperations {
  float ResistancePrice = 40;
  float StateCoupPrice = 40;
  float MilitaryOperationPrice = 40;
  bool IsMilitaryOperationPerkBlocked = false;
  bool IsStateCoupPerkBlocked = false;
  // An armed action whose target the next tap chooses.
  bool resistancePerkIsActive = false;
  bool militaryOperationPerkIsActive = false;
  bool stateCoupPerkIsActive = false;
  Nation* militaryOperationInUseNation = nullptr;
  Nation* stateCoupInUseNation = nullptr;
  bool firstResistanceNation = false;
};

}  // namespace manifesto
