// The level's war operations: what arms them, what they cost, whether they succeed and what ends
// them (war_operations.cpp); the level's face adds the money, the stored keys, the animation and
// the announcements (level_war_operations.cpp). Owns: the prices of resistance, a state coup and a
// military operation; the two operations' blocks; which action is armed and waits for the tap that
// chooses its target; the nations an operation is under way in; and whether the first resistant
// nation has appeared.
#pragma once

namespace manifesto {

class Nation;

class WarOperations {
 public:
  float ResistancePrice() const { return resistancePrice_; }
  void SetResistancePrice(float value) { resistancePrice_ = value; }
  float StateCoupPrice() const { return stateCoupPrice_; }
  void SetStateCoupPrice(float value) { stateCoupPrice_ = value; }
  float MilitaryOperationPrice() const { return militaryOperationPrice_; }
  void SetMilitaryOperationPrice(float value) { militaryOperationPrice_ = value; }
  bool IsMilitaryOperationPerkBlocked() const { return isMilitaryOperationPerkBlocked_; }
  void SetMilitaryOperationPerkBlocked(bool value) { isMilitaryOperationPerkBlocked_ = value; }
  bool IsStateCoupPerkBlocked() const { return isStateCoupPerkBlocked_; }
  void SetStateCoupPerkBlocked(bool value) { isStateCoupPerkBlocked_ = value; }
  // An armed action whose target the next tap chooses.
  bool ResistancePerkIsActive() const { return resistancePerkIsActive_; }
  void SetResistancePerkIsActive(bool value) { resistancePerkIsActive_ = value; }
  bool MilitaryOperationPerkIsActive() const { return militaryOperationPerkIsActive_; }
  bool StateCoupPerkIsActive() const { return stateCoupPerkIsActive_; }
  Nation* MilitaryOperationInUseNation() const { return militaryOperationInUseNation_; }
  void SetMilitaryOperationInUseNation(Nation* value) { militaryOperationInUseNation_ = value; }
  Nation* StateCoupInUseNation() const { return stateCoupInUseNation_; }
  void SetStateCoupInUseNation(Nation* value) { stateCoupInUseNation_ = value; }
  bool FirstResistanceNation() const { return firstResistanceNation_; }
  void SetFirstResistanceNation(bool value) { firstResistanceNation_ = value; }

  // Arming needs the price in money, and for resistance a resistant nation; false arms nothing.
  bool ArmStateCoup(float money);
  bool ArmMilitaryOperation(float money);
  bool ArmResistance(float money, int resistantNations);
  // Armed actions hold for one tap only, whatever it hit.
  void DisarmAll();
  bool OperationArmed() const { return militaryOperationPerkIsActive_ || stateCoupPerkIsActive_; }
  // Disarms both operations and tells which one the tap starts: with both armed, the military one.
  bool DisarmOperationsIsCoup();

  // The operation's nation, set when it starts; its price, raised after each use; its block, held
  // until the news that follows it.
  void SetOperationNation(bool isCoup, Nation* nation);
  float OperationPrice(bool isCoup) const { return isCoup ? stateCoupPrice_ : militaryOperationPrice_; }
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

 private:
  float resistancePrice_ = 40;
  float stateCoupPrice_ = 40;
  float militaryOperationPrice_ = 40;
  bool isMilitaryOperationPerkBlocked_ = false;
  bool isStateCoupPerkBlocked_ = false;
  bool resistancePerkIsActive_ = false;
  bool militaryOperationPerkIsActive_ = false;
  bool stateCoupPerkIsActive_ = false;
  Nation* militaryOperationInUseNation_ = nullptr;
  Nation* stateCoupInUseNation_ = nullptr;
  bool firstResistanceNation_ = false;
};

}  // namespace manifesto
