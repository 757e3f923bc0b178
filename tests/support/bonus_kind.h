// A bonus record of one kind with nothing else set, for tests that need only the kind.
#pragma once

#include "bonuses/bonus_item.h"

namespace manifesto {

inline BonusItem BonusOfKind(BonusItem::BonusType type) {
  BonusItem item;
  item.type = type;
  return item;
}

}  // namespace manifesto
