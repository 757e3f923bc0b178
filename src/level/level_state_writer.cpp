// Writes the daily log's JSON text a day at a time.
#include "level/level_state_writer.h"

#include "platform/record_json.h"

namespace manifesto {

namespace {

// The keys come from the record's own field list, so the text and LevelState share the same names.
// The assert stops the build if a field is added, renamed or moved, because the code below handles
// exactly two lists in this order.
constexpr auto kNames = RecordFieldNameList<LevelState>();
static_assert(kNames.size() == 2 && kNames[0] == "DayLogs" && kNames[1] == "FirstCountryDayLogs",
              "the writer knows the two lists of the daily log");

std::string Opening() {
  std::string text = "{";
  record_json_detail::AppendString(text, kNames[0]);
  return text + ":[";
}

// Between the two lists.
std::string Middle() {
  std::string text = "],";
  record_json_detail::AppendString(text, kNames[1]);
  return text + ":[";
}

constexpr std::string_view kClosing = "]}";

}  // namespace

// Appends only the entries from `written` on: with 3 written and 5 in the list, it formats the
// fourth and fifth, each after a comma. Earlier entries are not looked at again, so a recorded day
// must not change afterwards.
bool LevelStateWriter::ListText::Update(const std::vector<DayLog>& logs) {
  const bool kept = logs.size() >= written;
  if (!kept) {
    text.clear();
    written = 0;
  }
  for (; written < logs.size(); ++written) {
    if (written > 0) text += ',';
    record_json_detail::AppendValue(text, logs[written]);
  }
  return kept;
}

void LevelStateWriter::Record(const LevelState& state) {
  const bool dayLogsKept = dayLogs_.Update(state.DayLogs);
  const bool firstKept = firstCountryDayLogs_.Update(state.FirstCountryDayLogs);
  // Only ever set here, so the mark survives further Record calls until WriteWhole has replaced
  // the text.
  if (!dayLogsKept || !firstKept) rewritten_ = true;
}

void LevelStateWriter::WriteWhole(std::string& out) {
  out.clear();
  out += Opening();
  out += dayLogs_.text;
  out += Middle();
  out += firstCountryDayLogs_.text;
  out += kClosing;
  dayLogs_.produced = dayLogs_.text.size();
  firstCountryDayLogs_.produced = firstCountryDayLogs_.text.size();
  rewritten_ = false;
}

bool LevelStateWriter::Produce(std::string& value, bool ownText) {
  if (!ownText || rewritten_) {
    const std::string before = value;
    WriteWhole(value);
    return value != before;
  }
  // Must be worked out before `produced` catches up below, or it would be false every time.
  const bool grew = dayLogs_.produced < dayLogs_.text.size() ||
                    firstCountryDayLogs_.produced < firstCountryDayLogs_.text.size();
  // The second list first, so that the first list's end has not moved yet.
  value.insert(value.size() - kClosing.size(), firstCountryDayLogs_.text, firstCountryDayLogs_.produced);
  // If 40 characters of the first list are already out, the new ones go in 40 past the opening
  // text, just before the bracket that ends the list.
  value.insert(Opening().size() + dayLogs_.produced, dayLogs_.text, dayLogs_.produced);
  dayLogs_.produced = dayLogs_.text.size();
  firstCountryDayLogs_.produced = firstCountryDayLogs_.text.size();
  return grew;
}

}  // namespace manifesto
