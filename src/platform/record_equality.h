// Whether two records would be written as the same JSON text, without writing them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/record_json.h"

namespace manifesto {

template <class T>
bool SameRecordValue(const T& left, const T& right);

namespace record_equality_detail {

template <class T, std::size_t... Index>
bool SameFields(const T& left, const T& right, std::index_sequence<Index...>) {
  const auto leftFields = left.RecordFieldReferences();
  const auto rightFields = right.RecordFieldReferences();
  return (SameRecordValue(std::get<Index>(leftFields), std::get<Index>(rightFields)) && ...);
}

}  // namespace record_equality_detail

// Floats compare by their bits: 0 and -0 are written differently, and a NaN equals itself.
template <class T>
bool SameRecordValue(const T& left, const T& right) {
  if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<std::uint32_t>(left) == std::bit_cast<std::uint32_t>(right);
  } else if constexpr (std::is_same_v<T, double>) {
    return std::bit_cast<std::uint64_t>(left) == std::bit_cast<std::uint64_t>(right);
  } else if constexpr (Record<T>) {
    constexpr std::size_t count = std::tuple_size_v<decltype(left.RecordFieldReferences())>;
    return record_equality_detail::SameFields(left, right, std::make_index_sequence<count>{});
  } else if constexpr (record_json_detail::IsVector<T>::value || record_json_detail::IsArray<T>::value) {
    if (left.size() != right.size()) return false;
    for (std::size_t index = 0; index < left.size(); ++index) {
      if (!SameRecordValue<typename T::value_type>(left[index], right[index])) return false;
    }
    return true;
  } else {
    return left == right;
  }
}

}  // namespace manifesto
