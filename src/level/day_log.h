// One day's snapshot of the level's statistics, kept in the level's daily log.
#pragma once

#include <cstdint>

#include "level/date_entry.h"
#include "platform/record_fields.h"

namespace manifesto {

struct DayLog {
  DateEntry Date;
  // The real values, not the ones a maximum bonus shows.
  float Propaganda = 0;
  float Appeal = 0;
  float Reaction = 0;
  std::int64_t Followers = 0;

  bool operator==(const DayLog&) const = default;

  MANIFESTO_RECORD_FIELDS(Date, Propaganda, Appeal, Reaction, Followers)
};

}  // namespace manifesto
