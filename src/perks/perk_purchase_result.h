// The answer to the player's attempt to buy a perk.
#pragma once

namespace manifesto {

enum class PerkPurchaseFailure { None, NotEnoughMoney, Locked, AlreadyBought };

struct PerkPurchaseResult {
  bool ok = false;
  PerkPurchaseFailure reason = PerkPurchaseFailure::None;
};

}  // namespace manifesto
