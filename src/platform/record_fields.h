// Declaring the stored fields of a plain record once, for the record JSON reader and writer.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <tuple>

// Lists a record's stored fields inside its struct, in declaration order:
//   struct DateEntry { int Day = 0; int Month = 0; int Year = 0; MANIFESTO_RECORD_FIELDS(Day, Month, Year) };
// The field names become the JSON member names, so they are taken from the same tokens.
#define MANIFESTO_RECORD_FIELDS(...)                                               \
  static constexpr std::string_view RecordFieldNames() { return #__VA_ARGS__; } \
  auto RecordFieldReferences() { return std::tie(__VA_ARGS__); }                \
  auto RecordFieldReferences() const { return std::tie(__VA_ARGS__); }

namespace manifesto {

template <class T>
concept Record = requires(T& record, const T& constRecord) {
  { T::RecordFieldNames() } -> std::same_as<std::string_view>;
  record.RecordFieldReferences();
  constRecord.RecordFieldReferences();
};

namespace record_fields_detail {

constexpr bool IsSpace(char character) { return character == ' ' || character == '\t' || character == '\n'; }

constexpr std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

constexpr std::size_t CountNames(std::string_view list) {
  if (Trim(list).empty()) return 0;
  std::size_t count = 1;
  for (char character : list) count += character == ',' ? 1 : 0;
  return count;
}

}  // namespace record_fields_detail

// The member names of a record, split at compile time from the macro's argument text.
template <Record T>
constexpr auto RecordFieldNameList() {
  constexpr std::string_view list = T::RecordFieldNames();
  std::array<std::string_view, record_fields_detail::CountNames(list)> names{};
  std::string_view rest = list;
  for (auto& name : names) {
    const std::size_t comma = rest.find(',');
    name = record_fields_detail::Trim(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  }
  return names;
}

}  // namespace manifesto
