// The perks the rules and screens look up by id; the content check makes sure each is where the
// game looks for it.
#pragma once

#include <array>

namespace manifesto {

// Imperialism's war operations: the first opens the war part of the tree as well.
inline constexpr int kMilitaryOperationPerk = 1243;
inline constexpr int kStateCoupPerk = 1231;
// Capitalism's income is drawn in the colour of this perk's category.
inline constexpr int kIncomeCategoryPerk = 1152;
// Once bought, a completed nation may release the special news (Imperialism, Freedom mode).
inline constexpr int kSpecialNewsPerk = 1126;
// A new Militarism level owns these from the start; none of them may be a reaction perk.
inline constexpr std::array kMilitarismStartPerks{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1019, 1020};

}  // namespace manifesto
