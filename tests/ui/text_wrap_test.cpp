// Wrapping again into the lines of an earlier wrap: they hold only the new text, and a text of
// the same shape reaches no heap allocation (the test support's allocation counter counts them).
#include "ui/text_wrap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/null_renderer.h"
#include "support/allocation_counter.h"

namespace manifesto::ui {
namespace {

// At size 20 the null renderer gives 11 pixels per code point.
const TextStyle kStyle{.size = 20};

TEST(TextRewrapTest, ReusedLinesHoldOnlyTheNewText) {
  NullRenderer renderer;
  std::vector<std::string> lines;
  WrapText(renderer, "a first text long enough to break into several lines", kStyle, 100, lines);
  WrapText(renderer, "one two", kStyle, 100, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"one two"}));
  WrapText(renderer, "ab abcdefgh\nc", kStyle, 50, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"ab", "abcd", "efgh", "c"}));
}

TEST(TextRewrapTest, ATextOfTheSameShapeAllocatesNothing) {
  NullRenderer renderer;
  std::vector<std::string> lines;
  WrapText(renderer, "Followers of the movement: 1 204 331 in twelve nations\nReaction 17%", kStyle, 300, lines);
  const std::uint64_t before = HeapAllocations();
  WrapText(renderer, "Followers of the movement: 1 209 876 in twelve nations\nReaction 18%", kStyle, 300, lines);
  EXPECT_EQ(HeapAllocations() - before, 0u);
  EXPECT_EQ(lines.back(), "Reaction 18%");
}

}  // namespace
}  // namespace manifesto::ui
