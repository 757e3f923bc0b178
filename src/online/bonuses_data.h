// The player's bonus record in the online store: a count per bonus kind and the time of the last gift.
#pragma once

#include <cstdint>
#include <string_view>

#include "bonuses/bonus_item.h"
#include "platform/record_fields.h"

namespace manifesto {

struct BonusesData {
  std::int32_t addMoney = 0;
  std::int32_t maximumAppeal = 0;
  std::int32_t maximumPropaganda = 0;
  std::int32_t stopReaction = 0;
  // Server time, Unix seconds, when the record was created or the last daily gift became due.
  std::int64_t timeStamp = 0;

  MANIFESTO_RECORD_FIELDS(addMoney, maximumAppeal, maximumPropaganda, stopReaction, timeStamp)

  std::int32_t& Count(BonusItem::BonusType type);
  std::int32_t Count(BonusItem::BonusType type) const;
};

// The record's key of a kind's count ("maximumPropaganda", …).
std::string_view BonusKey(BonusItem::BonusType type);

}  // namespace manifesto
