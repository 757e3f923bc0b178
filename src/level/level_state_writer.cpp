// Writes the daily log's JSON text a day at a time.
#include "level/level_state_writer.h"

#include "platform/record_json.h"

namespace manifesto {

// Each list keeps its formatted entries between calls, and Write brings both up to date before
// wrapping them in field names and brackets. Only the count shows what is already formatted: after
// three days, a fourth adds a comma and one entry, so earlier entries must stay unchanged.
void LevelStateWriter::ListText::Update(const std::vector<DayLog>& logs) {
  if (logs.size() < written) {
    text.clear();
    written = 0;
  }
  for (; written < logs.size(); ++written) {
    if (written > 0) text += ',';
    record_json_detail::AppendValue(text, logs[written]);
  }
}

void LevelStateWriter::Write(const LevelState& state, std::string& out) {
  dayLogs_.Update(state.DayLogs);
  firstCountryDayLogs_.Update(state.FirstCountryDayLogs);
  constexpr auto names = RecordFieldNameList<LevelState>();
  // The names are paired with the two texts by position, so adding, renaming or reordering a field
  // stops the build here.
  static_assert(names.size() == 2 && names[0] == "DayLogs" && names[1] == "FirstCountryDayLogs",
                "the writer knows the two lists of the daily log");
  out.clear();
  out += '{';
  record_json_detail::AppendString(out, names[0]);
  out += ":[";
  out += dayLogs_.text;
  out += "],";
  record_json_detail::AppendString(out, names[1]);
  out += ":[";
  out += firstCountryDayLogs_.text;
  out += "]}";
}

}  // namespace manifesto
