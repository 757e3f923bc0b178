/*
 * Maps a bonus kind to its count in the player's record and to the text key of that count. The two
 * switches must stay in step, or a count and its key would name different kinds.
 */
#include "online/bonuses_data.h"

namespace manifesto {

std::int32_t& BonusesData::Count(BonusItem::BonusType type) {
  switch (type) {
    case BonusItem::BonusType::MaximumPropaganda: return maximumPropaganda;
    case BonusItem::BonusType::MaximumAppeal: return maximumAppeal;
    case BonusItem::BonusType::StopReaction: return stopReaction;
    case BonusItem::BonusType::AddMoney: break;
  }
  // Reached for AddMoney and for any value without a case.
  return addMoney;
}

// The cast is harmless: the other overload only selects a member, and the result is returned by
// value.
std::int32_t BonusesData::Count(BonusItem::BonusType type) const { return const_cast<BonusesData&>(*this).Count(type); }

std::string_view BonusKey(BonusItem::BonusType type) {
  switch (type) {
    case BonusItem::BonusType::MaximumPropaganda: return "maximumPropaganda";
    case BonusItem::BonusType::MaximumAppeal: return "maximumAppeal";
    case BonusItem::BonusType::StopReaction: return "stopReaction";
    case BonusItem::BonusType::AddMoney: break;
  }
  return "addMoney";
}

}  // namespace manifesto
