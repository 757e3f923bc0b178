// Writes the daily log's JSON text a day at a time: each store appends only the new days' entries
// to the texts it keeps, so storing the log every day does not format every earlier day again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "level/day_log.h"
#include "level/level_state.h"

namespace manifesto {

class LevelStateWriter {
 public:
  // Leaves in `out` the same text as ToJson(state). The log is expected to grow only at its ends;
  // a list shorter than the one written last (a new record) is written afresh.
  void Write(const LevelState& state, std::string& out);

 private:
  struct ListText {
    std::string text;  // the entries, comma-separated, without the brackets
    std::size_t written = 0;
    void Update(const std::vector<DayLog>& logs);
  };

  ListText dayLogs_;
  ListText firstCountryDayLogs_;
};

}  // namespace manifesto
