// Automation scripts: parsing names the failing line; commands wait and fail with the line.
#include "app/runtime/script_runner.h"

#include <gtest/gtest.h>

namespace manifesto {
namespace {

// The text= check holds a space, so its expected text may run past one word. Parse reports success
// twice over, by a non-null runner and an error left empty.
TEST(ScriptRunner, AcceptsEveryCommandAndSkipsCommentsAndBlankLines) {
  std::string error;
  auto runner = ScriptRunner::Parse(
      "# start\n\nclick menu/ideology/Communism\nkey escape\nwait 0.5\nscreenshot a.png\n"
      "expect menu/title visible\nexpect menu/title text=Manifesto here\nexpect panel hidden\n",
      "s.txt", error);
  EXPECT_NE(runner, nullptr);
  EXPECT_EQ(error, "");
}

TEST(ScriptRunner, BadLinesAreNamed) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"click a\njump b\n", "s.txt:2: unknown command 'jump'"},
      {"\n\nclick\n", "s.txt:3: click needs a widget id"},
      {"key hyperspace\n", "s.txt:1: unknown key 'hyperspace'"},
      {"wait soon\n", "s.txt:1: wait needs a number of seconds"},
      {"wait -1\n", "s.txt:1: wait needs a number of seconds"},
      {"expect a\n", "s.txt:1: expect needs visible, hidden or text=<text>"},
      {"expect a shown\n", "s.txt:1: expect needs visible, hidden or text=<text>"},
      {"screenshot\n", "s.txt:1: screenshot needs a file name"},
  };
  // A new error string for each case keeps an earlier message from satisfying a later one.
  for (const Case& bad : cases) {
    std::string error;
    EXPECT_EQ(ScriptRunner::Parse(bad.text, "s.txt", error), nullptr);
    EXPECT_EQ(error, bad.error);
  }
}

// An unreadable file is reported by its path alone, without a line number.
TEST(ScriptRunner, MissingFileIsAnError) {
  std::string error;
  EXPECT_EQ(ScriptRunner::Load("/nonexistent/script.txt", error), nullptr);
  EXPECT_EQ(error, "/nonexistent/script.txt: cannot be read");
}

}  // namespace
}  // namespace manifesto
