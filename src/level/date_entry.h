// A calendar date of the level (no leap years), stored as a plain record.
#pragma once

#include "platform/record_fields.h"

namespace manifesto {

struct DateEntry {
  int Day = 0;
  int Month = 0;
  int Year = 0;

  constexpr DateEntry() = default;
  constexpr DateEntry(int day, int month, int year) : Day(day), Month(month), Year(year) {}

  DateEntry Clone() const { return *this; }

  bool operator==(const DateEntry&) const = default;

  MANIFESTO_RECORD_FIELDS(Day, Month, Year)
};

}  // namespace manifesto
