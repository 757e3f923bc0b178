// Upper-casing of one code point for the alphabets the game ships texts in.
#include "ui/views/common/helpers.h"

#include <array>

#include "platform/utf8.h"

namespace manifesto {

namespace {

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

char32_t UpperCase(char32_t c) {
  if (InRange(c, U'a', U'z')) return c - 32;
  // Latin-1 letters, except the division sign; ÿ's capital lies in Latin Extended-A.
  if (InRange(c, 0xE0, 0xFE) && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  // Latin Extended-A pairs a capital with the small letter after it; the runs differ in parity.
  if (InRange(c, 0x100, 0x137) || InRange(c, 0x14A, 0x177)) return c % 2 == 1 ? c - 1 : c;
  if (InRange(c, 0x139, 0x148) || InRange(c, 0x179, 0x17E)) return c % 2 == 0 ? c - 1 : c;
  // Greek, except the final sigma.
  if (InRange(c, 0x3B1, 0x3C9) && c != 0x3C2) return c - 32;
  // Cyrillic: а–я, then ѐ–џ.
  if (InRange(c, 0x430, 0x44F)) return c - 32;
  if (InRange(c, 0x450, 0x45F)) return c - 80;
  return c;
}

}  // namespace

std::string Helpers::FirstLetterToUpper(std::string_view text) {
  std::string out;
  std::size_t offset = 0;
  char32_t first = 0;
  if (!NextCodePoint(text, offset, first)) return out;
  // One letter is the whole text in upper case; a longer text keeps everything after the first.
  std::array<char, 4> bytes{};
  out.append(bytes.data(), EncodeCodePoint(UpperCase(first), bytes.data()));
  out.append(text.substr(offset));
  return out;
}

}  // namespace manifesto
