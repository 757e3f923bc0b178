// Decoding and encoding of UTF-8 text, tolerant of malformed bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace manifesto {

// Replacement for bytes that do not form a valid UTF-8 sequence.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads the code point starting at offset and moves offset past it; false at the end of the text.
// A malformed sequence yields kReplacementCharacter and consumes one byte, so decoding always advances.
bool NextCodePoint(std::string_view text, std::size_t& offset, char32_t& codepoint);

std::size_t CountCodePoints(std::string_view text);

// The byte length of the first `count` code points.
std::size_t PrefixBytes(std::string_view text, std::size_t count);

// Writes the UTF-8 form of a code point into buffer (at least 4 bytes); returns the byte count.
// Values beyond Unicode or surrogates are written as kReplacementCharacter.
std::size_t EncodeCodePoint(char32_t codepoint, char* buffer);

}  // namespace manifesto
