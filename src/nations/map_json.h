// A JSON reader shaped for the map's geometry: its arrays of numbers are kept as flat lists of
// doubles, which makes the 1.7 MB map file parse about ten times faster than a general document.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace manifesto {

class MapJson {
 public:
  enum class Kind : std::uint8_t { Null, Boolean, Number, String, Array, Object };

  // The whole text as one value; on a syntax error, nothing, and `error` names line and column.
  static std::optional<MapJson> Parse(std::string_view text, std::string& error);

  Kind kind() const { return kind_; }
  bool IsObject() const { return kind_ == Kind::Object; }
  bool IsArray() const { return kind_ == Kind::Array; }
  // An array whose items are all numbers (an empty array too): its numbers in order.
  const std::vector<double>* Numbers() const { return kind_ == Kind::Array && items_.empty() ? &numbers_ : nullptr; }
  // An array's items when one of them is not a number, or an object's values.
  const std::vector<MapJson>& Items() const { return items_; }
  // An object's member names, in the order of Items().
  const std::vector<std::string>& Keys() const { return keys_; }
  // The value of an object's member; nothing for a missing member or a value that is no object.
  const MapJson* Find(std::string_view key) const;

 private:
  class Parser;

  Kind kind_ = Kind::Null;
  std::vector<double> numbers_;
  std::vector<MapJson> items_;
  std::vector<std::string> keys_;
};

}  // namespace manifesto
