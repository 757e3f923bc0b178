// What a released news reads as: its term and the nation and perk it names.
#pragma once

#include <string>
#include <vector>

#include "platform/localization.h"

namespace manifesto {

class LevelManager;
struct NewsItem;
struct ReleasedNewsEntry;

struct NewsText {
  std::string term;
  std::vector<TermParameter> parameters;
};

// The news's own description term when it has a text, else "News/News_<id>"; "RANDOM_NATION"
// and "RANDOM_PERK" are filled with the translated names of the entry's nation and perk.
NewsText NewsTextOf(const ReleasedNewsEntry& entry, const NewsItem& news, const LevelManager* level,
                    const Localization& localization);

}  // namespace manifesto
