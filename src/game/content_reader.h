// Reading authored JSON records field by field, reporting every problem with file and record id.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/content_errors.h"
#include "platform/math_types.h"

namespace manifesto {

// Every authored number lies within this bound unless its reader sets a narrower range: the largest
// count of the content (a population) is below 2e9, every factor and effect far below it.
inline constexpr double kContentNumberLimit = 1e10;

// A JSON number within [lowest, highest] as a float; false for anything else, also for a number
// too large for a float, so that no conversion overflows.
bool ContentNumber(const nlohmann::json& json, float& out, double lowest = -kContentNumberLimit,
                   double highest = kContentNumberLimit);

// The whole text of a content file; on failure reports it and returns nothing.
std::optional<std::string> ReadContentText(const std::string& path, std::string_view file, ContentErrors& errors);

// Parses a content file; on failure reports it, with the line and column of a syntax error, and
// returns a discarded value.
nlohmann::json ReadContentFile(const std::string& path, std::string_view file, ContentErrors& errors);

// One record of a content file; each Read reports a missing or mistyped field and leaves `out`.
class ContentRecord {
 public:
  ContentRecord(const nlohmann::json& json, std::string_view file, std::string recordId, ContentErrors& errors)
      : json_(json), file_(file), recordId_(std::move(recordId)), errors_(errors) {}

  bool Has(std::string_view field) const { return json_.contains(field); }
  bool Read(std::string_view field, std::string& out) const;
  bool Read(std::string_view field, int& out) const;
  bool Read(std::string_view field, int& out, int lowest, int highest) const;
  bool Read(std::string_view field, float& out) const;
  bool Read(std::string_view field, bool& out) const;
  bool ReadColor(std::string_view field, Color& out) const;
  // A colour text "#RRGGBB" or "#RRGGBBAA", kept as text.
  bool ReadColorText(std::string_view field, std::string& out) const;
  // An icon-font glyph written as its hexadecimal code point ("f0c0").
  bool ReadGlyph(std::string_view field, char32_t& out) const;
  void Error(std::string_view message) const { errors_.Add(file_, recordId_, message); }
  const nlohmann::json& Json() const { return json_; }

 private:
  const nlohmann::json* Field(std::string_view field) const;

  const nlohmann::json& json_;
  std::string_view file_;
  std::string recordId_;
  ContentErrors& errors_;
};

}  // namespace manifesto
