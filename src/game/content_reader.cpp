/*
 * Reads JSON content without throwing on bad data. ReadContentFile gives the parsed document, and
 * ContentRecord then takes one record's fields by type. Each Read goes through Field, which
 * reports absence, then checks the JSON type before converting, because a mismatched conversion
 * would throw.
 */
#include "game/content_reader.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace manifesto {

nlohmann::json ReadContentFile(const std::string& path, std::string_view file, ContentErrors& errors) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    errors.Add(file, "-", "cannot be read from " + path);
    // The same discarded value a failed parse gives, so callers need one test for both failures.
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  std::ostringstream text;
  text << stream.rdbuf();
  nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded()) errors.Add(file, "-", "is not valid JSON");
  return json;
}

// The pointer leads into the caller's document and lasts only as long as that does. A record that
// is not an object finds nothing, so it is reported as missing the field.
const nlohmann::json* ContentRecord::Field(std::string_view field) const {
  auto found = json_.find(field);
  if (found == json_.end()) {
    Error("missing field \"" + std::string(field) + "\"");
    return nullptr;
  }
  return &*found;
}

bool ContentRecord::Read(std::string_view field, std::string& out) const {
  const nlohmann::json* value = Field(field);
  if (!value) return false;
  if (!value->is_string()) {
    Error("field \"" + std::string(field) + "\" must be a string");
    return false;
  }
  out = value->get<std::string>();
  return true;
}

bool ContentRecord::Read(std::string_view field, int& out) const {
  const nlohmann::json* value = Field(field);
  if (!value) return false;
  // The range test refuses 3000000000 instead of cutting it down to an int; 2.0 is refused too,
  // since it parses as a floating-point number.
  if (!value->is_number_integer() || !std::in_range<int>(value->get<std::int64_t>())) {
    Error("field \"" + std::string(field) + "\" must be a 32-bit integer");
    return false;
  }
  out = value->get<int>();
  return true;
}

bool ContentRecord::Read(std::string_view field, float& out) const {
  const nlohmann::json* value = Field(field);
  if (!value) return false;
  // Whole numbers pass as well, so 5 reads as 5.0.
  if (!value->is_number()) {
    Error("field \"" + std::string(field) + "\" must be a number");
    return false;
  }
  out = value->get<float>();
  return true;
}

bool ContentRecord::Read(std::string_view field, bool& out) const {
  const nlohmann::json* value = Field(field);
  if (!value) return false;
  if (!value->is_boolean()) {
    Error("field \"" + std::string(field) + "\" must be true or false");
    return false;
  }
  out = value->get<bool>();
  return true;
}

bool ContentRecord::ReadColor(std::string_view field, Color& out) const {
  std::string text;
  if (!Read(field, text)) return false;
  if (!out.ParseHex(text.c_str())) {
    Error("field \"" + std::string(field) + "\" must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return false;
  }
  return true;
}

bool ContentRecord::ReadGlyph(std::string_view field, char32_t& out) const {
  std::string text;
  if (!Read(field, text)) return false;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // "f0c0" gives 0xF0C0. The whole text must be used up, so "0xf0c0" fails at the x; an empty
  // text, zero and anything beyond the last Unicode code point fail too.
  if (error != std::errc{} || end != text.data() + text.size() || value == 0 || value > 0x10FFFF) {
    Error("field \"" + std::string(field) + "\" must be a hexadecimal code point such as \"f0c0\"");
    return false;
  }
  out = static_cast<char32_t>(value);
  return true;
}

}  // namespace manifesto
