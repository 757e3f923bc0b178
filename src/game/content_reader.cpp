/*
 * Turns content files into JSON and copies single fields out of records, sending problems to the
 * caller's ContentErrors. A file passes from ReadContentText to ReadContentFile, whose caller must
 * test for a discarded value before using it. The typed Reads fetch their value through Field,
 * which reports a missing one, and then check type and range before they write. ReadColor and
 * ReadGlyph start from the string Read, so a missing or mistyped field is reported once, there.
 */
#include "game/content_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace manifesto {

namespace {

std::string Number(double value) {
  char text[32];
  // %g keeps limits short in messages: 1e10 prints as "1e+10" instead of a row of zeros.
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

std::optional<std::string> ReadContentText(const std::string& path, std::string_view file, ContentErrors& errors) {
  // Binary mode keeps the bytes as they are, without newline translation on Windows.
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    errors.Add(file, "-", "cannot be read from " + path);
    return std::nullopt;
  }
  std::ostringstream text;
  text << stream.rdbuf();
  return std::move(text).str();
}

nlohmann::json ReadContentFile(const std::string& path, std::string_view file, ContentErrors& errors) {
  const std::optional<std::string> content = ReadContentText(path, file, errors);
  // Discarded differs from a JSON null, which is a valid file content, so callers can tell failure
  // from an authored null.
  if (!content) return nlohmann::json(nlohmann::json::value_t::discarded);
  try {
    return nlohmann::json::parse(*content);
  } catch (const nlohmann::json::parse_error& error) {
    // The text names line and column: "[json.exception.parse_error.101] parse error at line 3, column 1: ...".
    const std::string_view what = error.what();
    const std::size_t start = what.find("] ");
    errors.Add(file, "-", "is not valid JSON: " + std::string(start == std::string_view::npos ? what : what.substr(start + 2)));
  }
  return nlohmann::json(nlohmann::json::value_t::discarded);
}

bool ContentNumber(const nlohmann::json& json, float& out, double lowest, double highest) {
  if (!json.is_number()) return false;
  const double value = json.get<double>();
  // Tested as a double, before the narrowing, and `out` is written only after the test.
  if (!std::isfinite(value) || value < lowest || value > highest) return false;
  out = static_cast<float>(value);
  return true;
}

const nlohmann::json* ContentRecord::Field(std::string_view field) const {
  // On JSON that is not an object, find returns end(), so a record that is a bare number or string
  // is reported as lacking the field and does not throw.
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
  // The parser holds 3.0 as a floating-point number, so it is refused here even though its value
  // is whole.
  if (!value->is_number_integer() || !std::in_range<int>(value->get<std::int64_t>())) {
    Error("field \"" + std::string(field) + "\" must be a 32-bit integer");
    return false;
  }
  out = value->get<int>();
  return true;
}

bool ContentRecord::Read(std::string_view field, int& out, int lowest, int highest) const {
  // Read into a local first, so that a valid integer outside the range does not reach `out`.
  int value = 0;
  if (!Read(field, value)) return false;
  if (value < lowest || value > highest) {
    Error("field \"" + std::string(field) + "\" must be from " + std::to_string(lowest) + " to " +
          std::to_string(highest) + ", not " + std::to_string(value));
    return false;
  }
  out = value;
  return true;
}

bool ContentRecord::Read(std::string_view field, float& out) const {
  const nlohmann::json* value = Field(field);
  if (!value) return false;
  if (!ContentNumber(*value, out)) {
    Error("field \"" + std::string(field) + "\" must be a number from " + Number(-kContentNumberLimit) + " to " +
          Number(kContentNumberLimit));
    return false;
  }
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

bool ContentRecord::ReadColorText(std::string_view field, std::string& out) const {
  Color color;
  if (!ReadColor(field, color)) return false;
  // ReadColor has just shown that the field exists; operator[] on a const object requires that, as
  // it cannot insert a missing key.
  out = Json()[field].get<std::string>();
  return true;
}

bool ContentRecord::ReadGlyph(std::string_view field, char32_t& out) const {
  std::string text;
  if (!Read(field, text)) return false;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // "f0c0" gives 61632. Comparing `end` with the text's end refuses trailing characters, and with
  // them a "0x" prefix, where parsing stops at the x. 0x10FFFF is the last Unicode code point.
  if (error != std::errc{} || end != text.data() + text.size() || value == 0 || value > 0x10FFFF) {
    Error("field \"" + std::string(field) + "\" must be a hexadecimal code point such as \"f0c0\"");
    return false;
  }
  out = static_cast<char32_t>(value);
  return true;
}

}  // namespace manifesto
