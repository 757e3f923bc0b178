// Decoding and encoding of UTF-8 text, tolerant of malformed bytes.
#include "platform/utf8.h"

namespace manifesto {

namespace {

// Continuation bytes have 10 as their top two bits, which leaves six bits of payload in each.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Halves of UTF-16 pairs, which are not characters on their own and may not appear in UTF-8.
bool IsSurrogate(char32_t codepoint) { return codepoint >= 0xD800 && codepoint <= 0xDFFF; }

}  // namespace

bool NextCodePoint(std::string_view text, std::size_t& offset, char32_t& codepoint) {
  if (offset >= text.size()) return false;
  const auto lead = static_cast<unsigned char>(text[offset]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;  // below this the sequence is an overlong encoding
  if (lead < 0x80) {
    codepoint = lead;
    ++offset;
    return true;
  }
  // The high bits of the lead byte give the length: 0xE2 starts three bytes. A stray continuation
  // byte, or 0xF8 and above, matches no branch and keeps length 0, which marks it invalid.
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
    smallest = 0x10000;
  }
  // Checked before the loop, so that a sequence cut off by the end of the text is never read past
  // it.
  bool valid = length > 0 && offset + length <= text.size();
  for (std::size_t index = 1; valid && index < length; ++index) {
    const auto byte = static_cast<unsigned char>(text[offset + index]);
    valid = IsContinuation(byte);
    // E2 82 AC goes from 0x2 to 0x82 to 0x20AC, six bits at a time.
    value = (value << 6) | (byte & 0x3F);
  }
  valid = valid && value >= smallest && value <= 0x10FFFF && !IsSurrogate(value);
  codepoint = valid ? value : kReplacementCharacter;
  // After a broken lead only that byte is skipped: E2 41 gives the replacement, then the letter A.
  offset += valid ? length : 1;
  return true;
}

// Each malformed byte that decodes to a replacement counts as one.
std::size_t CountCodePoints(std::string_view text) {
  std::size_t count = 0;
  std::size_t offset = 0;
  char32_t codepoint = 0;
  while (NextCodePoint(text, offset, codepoint)) ++count;
  return count;
}

// A count beyond the text gives its whole size.
std::size_t PrefixBytes(std::string_view text, std::size_t count) {
  std::size_t offset = 0;
  char32_t codepoint = 0;
  std::size_t index = 0;
  while (index < count && NextCodePoint(text, offset, codepoint)) ++index;
  return offset;
}

std::size_t EncodeCodePoint(char32_t codepoint, char* buffer) {
  if (codepoint > 0x10FFFF || IsSurrogate(codepoint)) codepoint = kReplacementCharacter;
  if (codepoint < 0x80) {
    buffer[0] = static_cast<char>(codepoint);
    return 1;
  }
  // Two bytes hold 11 bits: 0xE9 becomes C3 A9.
  if (codepoint < 0x800) {
    buffer[0] = static_cast<char>(0xC0 | (codepoint >> 6));
    buffer[1] = static_cast<char>(0x80 | (codepoint & 0x3F));
    return 2;
  }
  if (codepoint < 0x10000) {
    buffer[0] = static_cast<char>(0xE0 | (codepoint >> 12));
    buffer[1] = static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    buffer[2] = static_cast<char>(0x80 | (codepoint & 0x3F));
    return 3;
  }
  buffer[0] = static_cast<char>(0xF0 | (codepoint >> 18));
  buffer[1] = static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
  buffer[2] = static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
  buffer[3] = static_cast<char>(0x80 | (codepoint & 0x3F));
  return 4;
}

}  // namespace manifesto
