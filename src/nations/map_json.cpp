/*
 * Parses a JSON text into a tree of MapJson values by recursive descent, in one pass over the
 * text. Value looks at the next character and hands over to the reader for that kind, and Object
 * and Array call back into Value one level deeper. All readers share the cursor pos_; a false
 * return unwinds the whole recursion, and the first recorded reason and position become the error
 * message. Strings and single numbers are checked but only their kind is kept; what the tree
 * stores is member names and the numbers of all-number arrays.
 */
#include "nations/map_json.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace manifesto {

namespace {

// Deeper nesting than any map needs is refused rather than risk the stack.
constexpr int kMaxDepth = 128;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNumberStart(char c) { return c == '-' || IsDigit(c); }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes one to four bytes by the size of the code: 0x20AC takes the three-byte branch and gives
// E2 82 AC. String refuses lone surrogates before calling this, and a joined pair ends at
// 0x10FFFF, so four bytes are enough.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

class MapJson::Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<MapJson> Document(std::string& error) {
    MapJson root;
    if (Value(root, 0)) {
      SkipSpace();
      if (pos_ == text_.size()) return root;
      Fail("unexpected text after the value");
    }
    error = Where() + reason_;
    return std::nullopt;
  }

 private:
  bool Value(MapJson& out, int depth) {
    // The root is at depth 0, so a value at depth 128 is still read and one at 129 is refused.
    if (depth > kMaxDepth) return Fail("nested too deeply");
    SkipSpace();
    if (pos_ == text_.size()) return Fail("unexpected end of input");
    const char c = text_[pos_];
    if (c == '{') return Object(out, depth);
    if (c == '[') return Array(out, depth);
    if (c == '"') {
      out.kind_ = Kind::String;
      std::string ignored;
      return String(ignored);
    }
    if (IsNumberStart(c)) {
      out.kind_ = Kind::Number;
      double ignored = 0;
      return Number(ignored);
    }
    if (Literal("true") || Literal("false")) {
      out.kind_ = Kind::Boolean;
      return true;
    }
    // Null is the kind a new MapJson starts with, so nothing has to be set.
    if (Literal("null")) return true;
    return Fail("unexpected character");
  }

  bool Object(MapJson& out, int depth) {
    out.kind_ = Kind::Object;
    ++pos_;
    SkipSpace();
    if (Take('}')) return true;
    do {
      SkipSpace();
      if (pos_ == text_.size() || text_[pos_] != '"') return Fail("expected a member name");
      // keys_ and items_ grow together, one entry each per member, because Find uses a name's
      // index to pick its value. A repeated name is stored again, and Find then returns the first.
      std::string& key = out.keys_.emplace_back();
      if (!String(key)) return false;
      SkipSpace();
      if (!Take(':')) return Fail("expected ':'");
      if (!Value(out.items_.emplace_back(), depth + 1)) return false;
      SkipSpace();
    } while (Take(','));
    // Fail returns false, so this records the reason and gives the result in one expression. A
    // comma before the closing brace has already failed above, where a member name is demanded.
    return Take('}') || Fail("expected ',' or '}'");
  }

  // Numbers go straight into the flat list until an item of another kind turns the list into items.
  bool Array(MapJson& out, int depth) {
    out.kind_ = Kind::Array;
    ++pos_;
    SkipSpace();
    if (Take(']')) return true;
    do {
      SkipSpace();
      if (pos_ < text_.size() && IsNumberStart(text_[pos_]) && out.items_.empty()) {
        if (!Number(out.numbers_.emplace_back())) return false;
      } else {
        // The numbers read so far become items of kind Number without their values, which keeps
        // the positions right: [1, 2, "a"] ends with three items and no flat list. From then on
        // items_ is not empty, so later numbers take this branch too.
        if (out.items_.empty()) {
          out.items_.resize(out.numbers_.size());
          for (MapJson& number : out.items_) number.kind_ = Kind::Number;
          out.numbers_.clear();
        }
        if (!Value(out.items_.emplace_back(), depth + 1)) return false;
      }
      SkipSpace();
    } while (Take(','));
    return Take(']') || Fail("expected ',' or ']'");
  }

  // JSON's number grammar, converted as strtod would, so the map reads the same values.
  bool Number(double& value) {
    const std::size_t start = pos_;
    Take('-');
    // A leading 0 must stand alone: in [01] the number ends after the 0, and the array then fails
    // on the 1.
    if (!Take('0') && !Digits()) return Fail("invalid number");
    if (Take('.') && !Digits()) return Fail("invalid number");
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (!Take('+')) Take('-');
      if (!Digits()) return Fail("invalid number");
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    const auto [end, problem] = std::from_chars(first, last, value);
    // Out of range (1e400, 1e-400): strtod's infinity or zero, which the map's range checks refuse.
    if (problem != std::errc() || end != last) value = std::strtod(std::string(first, last).c_str(), nullptr);
    return true;
  }

  bool String(std::string& out) {
    ++pos_;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return true;
      // The cast matters where char is signed: bytes of UTF-8 text above 0x7F would be negative
      // and be taken for control characters.
      if (static_cast<unsigned char>(c) < 0x20) return FailAtPrevious("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ == text_.size()) break;
      const char escaped = text_[pos_++];
      switch (escaped) {
        case '"': case '\\': case '/': out += escaped; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          char32_t code = 0;
          if (!Hex4(code)) return Fail("invalid \\u escape");
          if (code >= 0xD800 && code < 0xDC00) {
            char32_t low = 0;
            if (!Take('\\') || !Take('u') || !Hex4(low) || low < 0xDC00 || low >= 0xE000) {
              return Fail("unpaired surrogate in a \\u escape");
            }
            // Each half of the pair carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code < 0xE000) {
            return Fail("unpaired surrogate in a \\u escape");
          }
          AppendUtf8(out, code);
          break;
        }
        default: return FailAtPrevious("invalid escape in a string");
      }
    }
    return Fail("unterminated string");
  }

  // Adds four digits onto `code`, so the caller must pass it as 0. pos_ never exceeds the text's
  // size, so the subtraction cannot wrap.
  bool Hex4(char32_t& code) {
    if (text_.size() - pos_ < 4) return false;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexValue(text_[pos_++]);
      if (digit < 0) return false;
      code = code * 16 + static_cast<char32_t>(digit);
    }
    return true;
  }

  bool Digits() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    return pos_ > start;
  }

  bool Literal(std::string_view word) {
    // substr shortens itself at the end of the text, so a cut-off word compares unequal, and the
    // cursor moves only on a match.
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  bool Take(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  void SkipSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
  }

  bool Fail(std::string reason) {
    if (reason_.empty()) {
      reason_ = std::move(reason);
      failedAt_ = std::min(pos_, text_.size());
    }
    return false;
  }

  // The character just read is the faulty one.
  bool FailAtPrevious(std::string reason) {
    // Steps back so that the recorded position is the faulty character and not the one after it.
    --pos_;
    return Fail(std::move(reason));
  }

  std::string Where() const {
    const std::string_view before = text_.substr(0, failedAt_);
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? failedAt_ + 1 : failedAt_ - lineStart;
    return "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t failedAt_ = 0;
  std::string reason_;
};

std::optional<MapJson> MapJson::Parse(std::string_view text, std::string& error) {
  return Parser(text).Document(error);
}

// A linear search over the names. The pointer leads into items_, so it is valid only while this
// object lives unchanged.
const MapJson* MapJson::Find(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  const auto found = std::find(keys_.begin(), keys_.end(), key);
  return found == keys_.end() ? nullptr : &items_[static_cast<std::size_t>(found - keys_.begin())];
}

}  // namespace manifesto
