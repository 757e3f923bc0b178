// Writes the daily log's JSON text a day at a time: Record formats only the new days' entries,
// and the stored text gets them inserted in place, so neither the formatting nor the copy grows
// with the length of the level.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "level/day_log.h"
#include "level/level_state.h"
#include "platform/preferences.h"

namespace manifesto {

class LevelStateWriter final : public PreferenceSource {
 public:
  // Takes the log as it is now. It is expected to grow only at its ends; a list shorter than the
  // one recorded last (a new record) is written afresh.
  void Record(const LevelState& state);
  // The recorded log as the text ToJson(state) gives, updated in place when `ownText`.
  bool Produce(std::string& value, bool ownText) override;

 private:
  struct ListText {
    std::string text;  // the entries, comma-separated, without the brackets
    std::size_t written = 0;
    std::size_t produced = 0;  // characters of `text` already in the produced value
    // Returns false when the list was written afresh.
    bool Update(const std::vector<DayLog>& logs);
  };

  void WriteWhole(std::string& out);

  ListText dayLogs_;
  ListText firstCountryDayLogs_;
  bool rewritten_ = true;  // the produced value no longer matches the lists' beginnings
};

}  // namespace manifesto
