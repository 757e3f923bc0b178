// UTF-8 decoding of well-formed and malformed text, and encoding round trips.
#include "platform/utf8.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace manifesto {
namespace {

// Checks NextCodePoint, CountCodePoints and EncodeCodePoint against tables of texts and code
// points. Decode starts NextCodePoint at offset 0 and collects its output until it returns false,
// which relies on each successful call moving the offset forward. The malformed-text table
// compares that list, and its length against CountCodePoints, so the two functions must agree on
// broken input too. The round-trip test sends the encoder's bytes back through Decode.
std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> codepoints;
  std::size_t offset = 0;
  char32_t codepoint = 0;
  while (NextCodePoint(text, offset, codepoint)) codepoints.push_back(codepoint);
  return codepoints;
}

struct DecodeCase {
  const char* name;
  std::string text;
  std::vector<char32_t> expected;
};

TEST(Utf8Test, DecodesEachSequenceLengthAndReplacesMalformedBytesOneByOne) {
  // Malformed input yields one replacement per byte, not per sequence: ED A0 80 gives three, while
  // E2 82 followed by 'a' gives two and then the intact 'a'.
  constexpr char32_t bad = kReplacementCharacter;
  const DecodeCase cases[] = {
      {"empty", "", {}},
      {"ascii", "Ab", {U'A', U'b'}},
      {"two bytes (Cyrillic)", "\xD0\x96", {0x416}},
      {"three bytes", "\xE2\x82\xAC", {0x20AC}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"lead byte at the end", "a\xC3", {U'a', bad}},
      {"stray continuation",
       "\x80"
       "a",
       {bad, U'a'}},
      {"sequence cut by an ascii byte",
       "\xE2\x82"
       "a",
       {bad, bad, U'a'}},
      {"overlong encoding", "\xC0\x80", {bad, bad}},
      {"surrogate", "\xED\xA0\x80", {bad, bad, bad}},
      {"beyond Unicode", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
      {"invalid lead byte",
       "\xFF"
       "b",
       {bad, U'b'}},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    EXPECT_THAT(Decode(testCase.text), ::testing::ElementsAreArray(testCase.expected));
    EXPECT_EQ(CountCodePoints(testCase.text), testCase.expected.size());
  }
}

TEST(Utf8Test, EncodingRoundTripsAndReplacesWhatIsNotACodePoint) {
  // The values sit on both sides of each change in encoded length, such as 0x7FF (two bytes) and
  // 0x800 (three).
  const std::pair<char32_t, char32_t> cases[] = {
      {U'A', U'A'},
      {0x7F, 0x7F},
      {0x80, 0x80},
      {0x7FF, 0x7FF},
      {0x800, 0x800},
      {0xF005, 0xF005},
      {0xFFFF, 0xFFFF},
      {0x10000, 0x10000},
      {0x10FFFF, 0x10FFFF},
      {0xD800, kReplacementCharacter},
      {0x110000, kReplacementCharacter},
  };
  for (const auto& [codepoint, expected] : cases) {
    SCOPED_TRACE(static_cast<unsigned>(codepoint));
    // Four bytes hold the longest UTF-8 sequence. Nothing here terminates the buffer, so the view
    // below needs the returned length.
    char buffer[4];
    const std::size_t length = EncodeCodePoint(codepoint, buffer);
    EXPECT_THAT(Decode(std::string_view(buffer, length)), ::testing::ElementsAre(expected));
  }
}

}  // namespace
}  // namespace manifesto
