// The level's day-by-day log, stored as "LevelState" and drawn by the end-of-game charts.
#pragma once

#include <vector>

#include "level/day_log.h"
#include "platform/record_fields.h"

namespace manifesto {

struct LevelState {
  std::vector<DayLog> DayLogs;
  // Only the date and the first nation's followers, until that nation is completed.
  std::vector<DayLog> FirstCountryDayLogs;

  bool operator==(const LevelState&) const = default;

  MANIFESTO_RECORD_FIELDS(DayLogs, FirstCountryDayLogs)
};

}  // namespace manifesto
