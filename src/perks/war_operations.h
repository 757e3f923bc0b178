// The level's war operations: what arms them, what they cost, whether they succeed and what ends
// them (war_operations.cpp); the level's face adds the money, the stored keys, the animation and
// the announcements (level_war_operations.cpp). Owns: the prices of resistance, a state coup and a
// military operation; the two operations' blocks; which action is armed and waits for the tap that
// chooses its target; the nations an operation is under way in; and whether the first resistant
// nation has appeared.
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

  // Arming needs the price in money, and for resistance a resistant nation; false arms nothing.
  bool ArmStateCoup(float money);
  bool ArmMilitaryOperation(float money);
  bool ArmResistance(float money, int resistantNations);
  // Armed actions hold for one tap only, whatever it hit.
  void DisarmAll();
  bool OperationArmed() const { return militaryOperationPerkIsActive || stateCoupPerkIsActive; }
  // Disarms both operations and tells which one the tap starts: with both armed, the military one.
  bool DisarmOperationsIsCoup();

  // The operation's nation, set when it starts; its price, raised after each use; its block, held
  // until the news that follows it.
  void SetOperationNation(bool isCoup, Nation* nation);
  float OperationPrice(bool isCoup) const { return isCoup ? StateCoupPrice : MilitaryOperationPrice; }
  void SetOperationPrice(bool isCoup, float price);
  void BlockOperation(bool isCoup);
  // The stored price of an operation after one more use.
  static int RaisedOperationPrice(int storedPrice);
  // The resistance removal's price after one more use.
  void RaiseResistancePrice();

  // Against the operation's nation, with the level's military power.
  bool StateCoupSucceeds(int militaryPower) const;
  bool MilitaryOperationSucceeds(int militaryPower) const;

  // No nation is in use and the operation is free again.
  void EndStateCoup();
  void EndMilitaryOperation();
};

}  // namespace manifesto
