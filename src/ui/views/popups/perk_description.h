// The text of a perk's panel: the authored flavour line, then what the perk does, written from its
// effect data so that a change of balance can never leave the text wrong.
#pragma once

#include <string>
#include <vector>

#include "game/ideology_item.h"
#include "platform/localization.h"

namespace manifesto {

struct PerkItem;

// The terms of the effect phrases ("PerkEffect/Appeal"); each may have a variant for one ideology
// ("PerkEffect/Reaction/Capitalism"), which the text takes under that ideology.
const std::vector<std::string>& PerkEffectTerms();

// "Propaganda +5%, reaction grows 10% slower. Cannot be combined with …", in the current language
// with its own number separators (LanguageNumbers).
std::string PerkEffectsText(const PerkItem& perk, IdeologyType ideology, const Localization& localization);

// The flavour term's text, a space and PerkEffectsText.
std::string PerkDescriptionText(const PerkItem& perk, IdeologyType ideology, const Localization& localization);

}  // namespace manifesto
