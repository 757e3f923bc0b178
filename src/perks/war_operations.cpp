// The rules of the war operations: arming, prices, blocks and the odds of success.
#include "perks/war_operations.h"

#include <cstdint>

#include "nations/nation.h"

namespace manifesto {

namespace {

// Each use of an operation makes the next one dearer.
constexpr int kWarPriceStep = 10;
constexpr float kResistancePriceStep = 10;
// A coup succeeds when the nation's share of followers, multiplied by the military factor,
// reaches this.
constexpr float kCoupThreshold = 0.7f;
// Military power for each step of the coup factor, and against each vote of a nation.
constexpr int kPowerPerCoupStep = 25;
constexpr int kPowerPerVote = 10;

}  // namespace

bool WarOperations::ArmStateCoup(float money) {
  if (money < stateCoupPrice_) return false;
  stateCoupPerkIsActive_ = true;
  return true;
}

bool WarOperations::ArmMilitaryOperation(float money) {
  if (money < militaryOperationPrice_) return false;
  militaryOperationPerkIsActive_ = true;
  return true;
}

bool WarOperations::ArmResistance(float money, int resistantNations) {
  if (money < resistancePrice_ || resistantNations <= 0) return false;
  resistancePerkIsActive_ = true;
  return true;
}

void WarOperations::DisarmAll() {
  resistancePerkIsActive_ = false;
  militaryOperationPerkIsActive_ = false;
  stateCoupPerkIsActive_ = false;
}

bool WarOperations::DisarmOperationsIsCoup() {
  const bool isCoup = stateCoupPerkIsActive_ && !militaryOperationPerkIsActive_;
  stateCoupPerkIsActive_ = false;
  militaryOperationPerkIsActive_ = false;
  return isCoup;
}

void WarOperations::SetOperationNation(bool isCoup, Nation* nation) {
  (isCoup ? stateCoupInUseNation_ : militaryOperationInUseNation_) = nation;
}

void WarOperations::SetOperationPrice(bool isCoup, float price) {
  (isCoup ? stateCoupPrice_ : militaryOperationPrice_) = price;
}

void WarOperations::BlockOperation(bool isCoup) {
  (isCoup ? isStateCoupPerkBlocked_ : isMilitaryOperationPerkBlocked_) = true;
}

int WarOperations::RaisedOperationPrice(int storedPrice) { return storedPrice + kWarPriceStep; }

void WarOperations::RaiseResistancePrice() { resistancePrice_ += kResistancePriceStep; }

bool WarOperations::StateCoupSucceeds(int militaryPower) const {
  const Nation* nation = stateCoupInUseNation_;
  if (!nation || nation->NationItem().population <= 0) return false;
  // The share is taken in whole percent, as the coup's odds are shown to the player.
  const std::int64_t percent =
      static_cast<std::int64_t>(nation->nationData.followers) * 100 / nation->NationItem().population;
  const float share = static_cast<float>(percent) / 100;
  const int factor = militaryPower / kPowerPerCoupStep + 1;
  return share * static_cast<float>(factor) >= kCoupThreshold;
}

bool WarOperations::MilitaryOperationSucceeds(int militaryPower) const {
  const Nation* nation = militaryOperationInUseNation_;
  if (!nation) return false;
  return militaryPower - nation->NationItem().votes * kPowerPerVote > 0;
}

void WarOperations::EndStateCoup() {
  stateCoupInUseNation_ = nullptr;
  isStateCoupPerkBlocked_ = false;
}

void WarOperations::EndMilitaryOperation() {
  militaryOperationInUseNation_ = nullptr;
  isMilitaryOperationPerkBlocked_ = false;
}

}  // namespace manifesto
