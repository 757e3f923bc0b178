/*
 * Prints a level's state as plain text lines, values first and a line per flushed day later. The
 * int and float overloads of Line turn their value into text and hand it to the string overload,
 * which alone fixes the line format. Both public functions flush the stream before they return, so
 * their lines are out even if the process is killed right after.
 */
#include "app/runtime/sim_store_trace.h"

#include <charconv>
#include <string>
#include <string_view>

#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "nations/nation.h"
#include "platform/record_json.h"

namespace manifesto {

namespace {

// The views need not end in a null byte, so their lengths are passed as precisions, which printf
// takes as int.
void Line(std::FILE* out, std::string_view key, std::string_view value) {
  std::fprintf(out, "start %.*s %.*s\n", static_cast<int>(key.size()), key.data(), static_cast<int>(value.size()),
               value.data());
}

void Line(std::FILE* out, const StoredKey& key, int value) { Line(out, key.name, std::to_string(value)); }

// Shortest text that reads back to the same float, so that the comparison is exact.
void Line(std::FILE* out, const StoredKey& key, float value) {
  // Room enough for the shortest form of any float; 0.1f is written as "0.1".
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  Line(out, key.name, error == std::errc{} ? std::string_view(text, static_cast<std::size_t>(end - text)) : "nan");
}

}  // namespace

// Reads the live objects and not the store, so it must run before a frame changes them.
void TraceLevelStart(std::FILE* out, const LevelManager& level, const TimeManager& calendar) {
  Line(out, keys::Money, level.Money());
  Line(out, keys::MoneyPerSecond, level.MoneyPerSecond());
  Line(out, keys::Propaganda, level.Propaganda());
  Line(out, keys::Appeal, level.Appeal());
  Line(out, keys::Community, level.Community());
  Line(out, keys::Reaction, level.Reaction());
  Line(out, keys::ReputationBonus, level.reputationBonus());
  Line(out, keys::ReputationCalculated, level.reputationCalculated());
  Line(out, keys::Recession, level.Recession());
  Line(out, keys::FirstSelectedNation, level.FirstSelectedNationIndex());
  Line(out, keys::FirstNationIsCompleted, level.FirstNationIsCompleted() ? 1 : 0);
  const DateEntry& date = calendar.CurrentDate();
  Line(out, keys::Day, date.Day);
  Line(out, keys::Month, date.Month);
  Line(out, keys::Year, date.Year);
  Line(out, keys::DaysFromStart, calendar.DaysFromStart);
  Line(out, keys::SecondsFromStart, calendar.SecondsFromStart);
  Line(out, keys::LevelState.name, ToJson(level.LevelState));
  for (const Nation* nation : level.nations) {
    // An empty slot in the nations list is passed over without a line.
    if (nation) Line(out, nation->saveDataName, ToJson(nation->nationData));
  }
  std::fputs("started\n", out);
  std::fflush(out);
}

void TraceFlush(std::FILE* out, int daysFromStart) {
  std::fprintf(out, "saved %d\n", daysFromStart);
  std::fflush(out);
}

}  // namespace manifesto
