// Names of an enumeration's values, indexed by value, with the lookup from a name back to a value.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace manifesto {

// Empty for a value outside the table.
template <class Enum, std::size_t Count>
constexpr std::string_view EnumName(const std::array<std::string_view, Count>& names, Enum value) {
  const auto index = static_cast<std::size_t>(value);
  return index < Count ? names[index] : std::string_view{};
}

// Content and stored strings spell the member names exactly, so the match is case-sensitive.
template <class Enum, std::size_t Count>
constexpr std::optional<Enum> ParseEnumName(const std::array<std::string_view, Count>& names, std::string_view name) {
  for (std::size_t i = 0; i < Count; ++i) {
    if (names[i] == name) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace manifesto
