// Compact JSON text of records declared with MANIFESTO_RECORD_FIELDS, and tolerant reading back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/record_fields.h"

namespace manifesto {

namespace record_json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class Allocator>
struct IsVector<std::vector<T, Allocator>> : std::true_type {};

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t Size>
struct IsArray<std::array<T, Size>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

void AppendBool(std::string& out, bool value);
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);
void AppendSigned(std::string& out, std::int64_t value);
void AppendUnsigned(std::string& out, std::uint64_t value);
void AppendString(std::string& out, std::string_view value);

template <class T>
void AppendValue(std::string& out, const T& value);

template <Record T, std::size_t... Index>
void AppendRecord(std::string& out, const T& record, std::index_sequence<Index...>) {
  constexpr auto names = RecordFieldNameList<T>();
  [[maybe_unused]] const auto fields = record.RecordFieldReferences();
  out += '{';
  ((out.append(Index == 0 ? "" : ","), AppendString(out, names[Index]), out += ':',
    AppendValue(out, std::get<Index>(fields))),
   ...);
  out += '}';
}

template <class T>
void AppendValue(std::string& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    AppendBool(out, value);
  } else if constexpr (std::is_enum_v<T>) {
    AppendValue(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    AppendFloat(out, value);
  } else if constexpr (std::is_same_v<T, double>) {
    AppendDouble(out, value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    AppendSigned(out, value);
  } else if constexpr (std::is_integral_v<T>) {
    AppendUnsigned(out, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendString(out, value);
  } else if constexpr (Record<T>) {
    constexpr std::size_t count = std::tuple_size_v<decltype(value.RecordFieldReferences())>;
    static_assert(RecordFieldNameList<T>().size() == count, "MANIFESTO_RECORD_FIELDS names and fields disagree");
    AppendRecord(out, value, std::make_index_sequence<count>{});
  } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
    out += '[';
    bool first = true;
    for (const auto& element : value) {
      if (!first) out += ',';
      first = false;
      AppendValue(out, static_cast<const typename T::value_type&>(element));
    }
    out += ']';
  } else {
    static_assert(kUnsupported<T>, "record fields must be bool, numbers, enums, std::string, records, vectors or arrays");
  }
}

// Where a read went wrong: the member path ("DayLogs[2].Date.Day") and what was wrong there.
struct ReadFailure {
  std::string path;
  std::string problem;
};

// Each returns false so that a failing read can `return Fail...(...)`.
bool Fail(ReadFailure& failure, std::string_view problem);
bool FailInMember(ReadFailure& failure, std::string_view member);
bool FailInElement(ReadFailure& failure, std::size_t index);
void LogRejected(std::string_view what, const ReadFailure& failure);

bool ReadFloat(const nlohmann::json& json, float& out, ReadFailure& failure);
bool ReadDouble(const nlohmann::json& json, double& out, ReadFailure& failure);

template <class T>
bool ReadValue(const nlohmann::json& json, T& out, ReadFailure& failure);

template <class T>
bool ReadInteger(const nlohmann::json& json, T& out, ReadFailure& failure) {
  if (const auto* value = json.get_ptr<const nlohmann::json::number_unsigned_t*>()) {
    if (!std::in_range<T>(*value)) return Fail(failure, "is out of range");
    out = static_cast<T>(*value);
    return true;
  }
  if (const auto* value = json.get_ptr<const nlohmann::json::number_integer_t*>()) {
    if (!std::in_range<T>(*value)) return Fail(failure, "is out of range");
    out = static_cast<T>(*value);
    return true;
  }
  return Fail(failure, "is not an integer");
}

// A missing or null member keeps the record's default value.
template <class T>
bool ReadMember(const nlohmann::json& object, std::string_view name, T& field, ReadFailure& failure) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) return true;
  return ReadValue(*found, field, failure) || FailInMember(failure, name);
}

template <Record T, std::size_t... Index>
bool ReadRecord(const nlohmann::json& json, T& record, ReadFailure& failure, std::index_sequence<Index...>) {
  if (!json.is_object()) return Fail(failure, "is not an object");
  constexpr auto names = RecordFieldNameList<T>();
  [[maybe_unused]] auto fields = record.RecordFieldReferences();
  return (ReadMember(json, names[Index], std::get<Index>(fields), failure) && ...);
}

template <class T>
bool ReadValue(const nlohmann::json& json, T& out, ReadFailure& failure) {
  if constexpr (std::is_same_v<T, bool>) {
    const auto* value = json.get_ptr<const nlohmann::json::boolean_t*>();
    if (!value) return Fail(failure, "is not a boolean");
    out = *value;
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!ReadInteger(json, raw, failure)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_same_v<T, float>) {
    return ReadFloat(json, out, failure);
  } else if constexpr (std::is_same_v<T, double>) {
    return ReadDouble(json, out, failure);
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(json, out, failure);
  } else if constexpr (std::is_same_v<T, std::string>) {
    const auto* value = json.get_ptr<const nlohmann::json::string_t*>();
    if (!value) return Fail(failure, "is not a string");
    out = *value;
    return true;
  } else if constexpr (Record<T>) {
    constexpr std::size_t count = std::tuple_size_v<decltype(out.RecordFieldReferences())>;
    return ReadRecord(json, out, failure, std::make_index_sequence<count>{});
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) return Fail(failure, "is not an array");
    out.clear();
    out.reserve(json.size());
    for (const auto& item : json) {
      typename T::value_type element{};
      if (!ReadValue(item, element, failure)) return FailInElement(failure, out.size());
      out.push_back(std::move(element));
    }
    return true;
  } else if constexpr (IsArray<T>::value) {
    if (!json.is_array()) return Fail(failure, "is not an array");
    if (json.size() != out.size()) {
      return Fail(failure, "has " + std::to_string(json.size()) + " elements instead of " + std::to_string(out.size()));
    }
    std::size_t index = 0;
    for (const auto& item : json) {
      if (!ReadValue(item, out[index], failure)) return FailInElement(failure, index);
      ++index;
    }
    return true;
  } else {
    static_assert(kUnsupported<T>, "record fields must be bool, numbers, enums, std::string, records, vectors or arrays");
  }
}

}  // namespace record_json_detail

// Members in declaration order, no spaces; floats in their shortest text that reads back exactly.
template <Record T>
std::string ToJson(const T& record) {
  std::string text;
  record_json_detail::AppendValue(text, record);
  return text;
}

// ToJson into `out`, replacing its text but keeping its storage, for records written while a
// level runs: once `out` has held as long a text, writing allocates nothing.
template <Record T>
void WriteJson(const T& record, std::string& out) {
  out.clear();
  record_json_detail::AppendValue(out, record);
}

// Reads `text` into `out`. Missing members keep their defaults and unknown members are ignored.
// Text that is not a JSON object, or a member of the wrong type or range, sets `out` to the
// default record, logs one error naming `what`, and returns false. Empty text means the record
// was never stored: `out` becomes the default record and false is returned without a log line.
template <Record T>
bool FromJson(std::string_view text, T& out, std::string_view what) {
  out = T{};
  if (text.empty()) return false;
  const auto document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  record_json_detail::ReadFailure failure;
  if (document.is_discarded()) {
    record_json_detail::Fail(failure, "is not valid JSON");
    record_json_detail::LogRejected(what, failure);
    return false;
  }
  T parsed{};
  if (!record_json_detail::ReadValue(document, parsed, failure)) {
    record_json_detail::LogRejected(what, failure);
    return false;
  }
  out = std::move(parsed);
  return true;
}

}  // namespace manifesto
