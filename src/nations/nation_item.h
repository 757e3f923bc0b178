// The authored record of a nation: identity, region, languages, name, population, flags, votes,
// neighbours, and the colours of its shape on the map.
#pragma once

#include <string>
#include <vector>

#include "nations/continent.h"
#include "nations/nation_id.h"
#include "nations/nation_language.h"
#include "platform/math_types.h"

namespace manifesto {

// The colours the scene builder gives the nation's object, named as its fields.
struct NationColors {
  Color defaultColor;  // before the ideology arrives
  Color startNationColor;
  Color endNationColor;
  Color endNationColorEcologizm;
  Color exterminatedColor;
};

struct NationItem {
  NationId id = NationId::US;
  Continent continent = Continent::America;
  std::vector<NationLanguage> languages;
  std::string name;  // localization term
  // Inhabitants: the most followers the nation can hold.
  int population = 0;
  int gross = 0;  // economic size; carried, not read by the rules
  bool rich = false;
  bool etatism = false;
  // No sea coast: news about coasts pass it by.
  bool landlocked = false;
  // Political weight, 1 to 6.
  int votes = 1;
  std::vector<NationId> neighbors;
  NationColors colors;
};

}  // namespace manifesto
