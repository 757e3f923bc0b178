// Scalar writers and error reporting shared by every record's JSON reader and writer.
#include "platform/record_json.h"

#include <charconv>
#include <cmath>

#include "platform/log.h"

namespace manifesto::record_json_detail {

namespace {

// Length of the well-formed UTF-8 sequence starting at `at`, or 0 when it is malformed
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byteAt = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
  const unsigned char lead = byteAt(at);
  std::size_t length = 0;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byteAt(at + 1) < secondLow || byteAt(at + 1) > secondHigh) return 0;
  for (std::size_t index = at + 2; index < at + length; ++index) {
    if ((byteAt(index) & 0xC0) != 0x80) return 0;
  }
  return length;
}

bool IsPlainAscii(unsigned char character) {
  return character >= 0x20 && character < 0x80 && character != '"' && character != '\\';
}

template <class T>
void AppendNumber(std::string& out, T value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// The path is built from the innermost member outwards as the failing read unwinds.
void PrependToPath(ReadFailure& failure, std::string_view segment) {
  const bool needsDot = !failure.path.empty() && failure.path.front() != '[';
  failure.path.insert(0, needsDot ? std::string(segment) + "." : std::string(segment));
}

}  // namespace

void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

void AppendFloat(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += '0';
    return;
  }
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  // JSON readers parse numbers as doubles; for a rare few floats the shortest text rounds to a
  // neighbouring float through a double, so those are written with all nine digits.
  double reread = 0;
  std::from_chars(buffer, written, reread);
  if (static_cast<float>(reread) != value) {
    written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9).ptr;
  }
  out.append(buffer, written);
}

void AppendDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += '0';
    return;
  }
  AppendNumber(out, value);
}

void AppendSigned(std::string& out, std::int64_t value) { AppendNumber(out, value); }

void AppendUnsigned(std::string& out, std::uint64_t value) { AppendNumber(out, value); }

void AppendString(std::string& out, std::string_view value) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  out += '"';
  std::size_t index = 0;
  while (index < value.size()) {
    // Runs of plain printable ASCII, the whole of most names and texts, go in at once.
    std::size_t plainEnd = index;
    while (plainEnd < value.size() && IsPlainAscii(static_cast<unsigned char>(value[plainEnd]))) ++plainEnd;
    if (plainEnd > index) {
      out.append(value.data() + index, plainEnd - index);
      index = plainEnd;
      continue;
    }
    const auto character = static_cast<unsigned char>(value[index]);
    if (character >= 0x80) {
      // Malformed bytes would make the whole record unreadable, so they become U+FFFD.
      const std::size_t length = Utf8SequenceLength(value, index);
      if (length == 0) {
        out += "\xEF\xBF\xBD";
        ++index;
      } else {
        out.append(value.substr(index, length));
        index += length;
      }
      continue;
    }
    switch (character) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (character < 0x20) {
          out += "\\u00";
          out += kHexDigits[character >> 4];
          out += kHexDigits[character & 0x0F];
        } else {
          out += static_cast<char>(character);
        }
    }
    ++index;
  }
  out += '"';
}

bool Fail(ReadFailure& failure, std::string_view problem) {
  failure.problem = problem;
  return false;
}

bool FailInMember(ReadFailure& failure, std::string_view member) {
  PrependToPath(failure, member);
  return false;
}

bool FailInElement(ReadFailure& failure, std::size_t index) {
  std::string segment(1, '[');
  segment.append(std::to_string(index)).push_back(']');
  PrependToPath(failure, segment);
  return false;
}

void LogRejected(std::string_view what, const ReadFailure& failure) {
  std::string line = "Record \"" + std::string(what) + "\"";
  if (failure.path.empty()) {
    line += " " + failure.problem;
  } else {
    line += ": member \"" + failure.path + "\" " + failure.problem;
  }
  line += "; using the default record";
  LogError(line);
}

bool ReadDouble(const nlohmann::json& json, double& out, ReadFailure& failure) {
  if (!json.is_number()) return Fail(failure, "is not a number");
  const double value = json.get<double>();
  if (!std::isfinite(value)) return Fail(failure, "is out of range");
  out = value;
  return true;
}

bool ReadFloat(const nlohmann::json& json, float& out, ReadFailure& failure) {
  double value = 0;
  if (!ReadDouble(json, value, failure)) return false;
  // Halfway between the largest float and the next power of two is where rounding gives infinity.
  constexpr double kFloatOverflow = std::numeric_limits<float>::max() + 0x1p103;
  if (std::fabs(value) >= kFloatOverflow) return Fail(failure, "is out of range");
  out = static_cast<float>(value);
  return true;
}

}  // namespace manifesto::record_json_detail
