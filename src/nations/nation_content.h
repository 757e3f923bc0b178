// Reading content/nations.json into one NationItem per NationId, with the checks the map relies on.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "nations/nation_item.h"

namespace manifesto {

class ContentErrors;
struct GameContent;

inline constexpr std::string_view kNationsFile = "nations.json";

// Fills content.nations. Every authoring error is reported with the file and the nation's id;
// nothing is loaded when the file cannot be read or parsed.
void LoadNations(GameContent& content, ContentErrors& errors);

// The records of a parsed nations file, one per NationId in id order. A missing record, or a
// field that fails its check, keeps the NationItem default; a bad neighbour is left out. Checks:
// every id once, in id order; known continent, language and neighbour names; a name term; a
// population above 0 within 32 bits; votes 1 to 6; at least one language; neighbours that are
// not the nation itself, not repeated, listed back, and that join every nation to US; five colours.
std::vector<NationItem> ReadNations(const nlohmann::json& document, ContentErrors& errors);

}  // namespace manifesto
