// The range check of a nation's stored record: what a level can never have written.
#pragma once

#include <string_view>

#include "nations/nation_data.h"

namespace manifesto {

// Puts counts outside 0 to `population` back to 0, with one logged line per record naming them;
// false when something had to be put back.
bool CheckStoredNationData(NationData& data, int population, std::string_view name);

}  // namespace manifesto
