// The log of the news released in a level, stored as JSON under "ReleasedNews".
#pragma once

#include <vector>

#include "platform/record_fields.h"

namespace manifesto {

struct ReleasedNewsEntry {
  int newsId = 0;
  // NationId named by the text's "RANDOM_NATION"; -1 for none.
  int nationId = -1;
  // Perk named by "RANDOM_PERK"; 0 or -1 for none.
  int perkId = 0;
  int daysFromStart = 0;
  int day = 0;
  int month = 0;
  int year = 0;

  MANIFESTO_RECORD_FIELDS(newsId, nationId, perkId, daysFromStart, day, month, year)
};

struct ReleasedNewsData {
  std::vector<ReleasedNewsEntry> news;

  MANIFESTO_RECORD_FIELDS(news)
};

}  // namespace manifesto
