/*
 * Decides whether JSON has the exact shape of one of the two records. CheckRecord runs CheckChild
 * on the keys in turn, and CheckChild picks the rule by kind and key: a range for an integer, or
 * CheckScoreEntry for a score, which passes the ideology name on to CheckName. The first reason
 * found travels back to the caller, and an empty optional means the value is accepted.
 */
#include "server/records.h"

#include <array>
#include <cstdint>
#include <limits>

namespace manifesto::server {
namespace {

constexpr std::array<std::string_view, 4> kCounterKeys = {"addMoney", "maximumAppeal", "maximumPropaganda",
                                                          "stopReaction"};
constexpr std::string_view kTimeStampKey = "timeStamp";
constexpr std::array<std::string_view, 8> kScoreKeys = {"communism", "imperialism", "anarchy",   "capitalism",
                                                        "militarizm", "ecologizm",  "pacifism", "consumerism"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& keys, std::string_view key) {
  for (auto k : keys) {
    if (k == key) return true;
  }
  return false;
}

bool IsIntegerIn(const nlohmann::json& value, std::int64_t low, std::int64_t high) {
  if (value.is_number_unsigned()) {
    // JSON integers without a minus sign parse as unsigned, so this case comes first:
    // 9223372036854775808 read as a signed 64-bit number would turn negative and pass. The low
    // bound needs no test here, since both ranges in use start below zero.
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(high);
  }
  // Numbers with a fraction or exponent parse as floats and are refused even when whole, such as
  // 5.0.
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  return number >= low && number <= high;
}

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

std::optional<std::string> CheckScoreEntry(std::string_view key, const nlohmann::json& entry) {
  const std::string where = "\"" + std::string(key) + "\"";
  if (!entry.is_object()) return where + " must be an object";
  // Exactly two members with both names present leaves no room for an extra one.
  if (entry.size() != 2 || !entry.contains("score") || !entry.contains("ideologyName")) {
    return where + " must hold exactly \"score\" and \"ideologyName\"";
  }
  if (!IsIntegerIn(entry["score"], kInt64Min, kInt64Max)) return where + ".score must be a 64-bit integer";
  if (!entry["ideologyName"].is_string()) return where + ".ideologyName must be a string";
  // CheckName's reasons have no subject, so the field's path goes in front of them.
  if (auto error = CheckName(entry["ideologyName"].get<std::string>(), kMaxIdeologyNameCharacters)) {
    return where + ".ideologyName " + *error;
  }
  return std::nullopt;
}

}  // namespace

std::optional<RecordKind> BranchNames::Find(std::string_view branch) const {
  if (branch == bonuses) return RecordKind::Bonuses;
  if (branch == scores) return RecordKind::Scores;
  return std::nullopt;
}

bool IsRecordChild(RecordKind kind, std::string_view key) {
  // The time stamp is a child but not a counter, so it can be written on its own but not
  // incremented.
  if (kind == RecordKind::Bonuses) return Contains(kCounterKeys, key) || key == kTimeStampKey;
  return Contains(kScoreKeys, key);
}

bool IsCounterChild(RecordKind kind, std::string_view key) {
  return kind == RecordKind::Bonuses && Contains(kCounterKeys, key);
}

std::optional<std::string> CheckChild(RecordKind kind, std::string_view key, const nlohmann::json& value) {
  if (!IsRecordChild(kind, key)) return "unknown key \"" + std::string(key) + "\"";
  if (kind == RecordKind::Scores) return CheckScoreEntry(key, value);
  if (key == kTimeStampKey) {
    if (!IsIntegerIn(value, kInt64Min, kInt64Max)) return "\"timeStamp\" must be a 64-bit integer";
    return std::nullopt;
  }
  if (!IsIntegerIn(value, kInt32Min, kInt32Max)) return "\"" + std::string(key) + "\" must be a 32-bit integer";
  return std::nullopt;
}

std::optional<std::string> CheckRecord(RecordKind kind, const nlohmann::json& record) {
  if (!record.is_object()) return "the record must be a JSON object";
  const std::size_t expected = kind == RecordKind::Bonuses ? kCounterKeys.size() + 1 : kScoreKeys.size();
  for (const auto& [key, value] : record.items()) {
    if (auto error = CheckChild(kind, key, value)) return error;
  }
  // The keys are all known by now and an object holds a key once, so the right size proves none is
  // missing: 4 counters and the time stamp make 5 for bonuses, and scores need 8.
  if (record.size() != expected) return "the record must hold all " + std::to_string(expected) + " keys";
  return std::nullopt;
}

std::optional<std::string> CheckName(const std::string& name, std::size_t maxCharacters) {
  std::size_t characters = 0;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return "must not hold control characters";
    // Skips UTF-8 continuation bytes, so "é", stored as C3 A9, counts as one character.
    if ((c & 0xC0) != 0x80) ++characters;
  }
  if (characters == 0) return "must not be empty";
  if (characters > maxCharacters) return "must be at most " + std::to_string(maxCharacters) + " characters";
  return std::nullopt;
}

}  // namespace manifesto::server
