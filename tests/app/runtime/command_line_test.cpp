// The game's flags: every flag parses, bad values and unknown flags give one-line errors.
#include "app/runtime/command_line.h"

#include <gtest/gtest.h>

namespace manifesto {
namespace {

TEST(GameOptions, ParsesEveryFlag) {
  // The flags without a value stand directly before other flags, so one that wrongly took the next
  // argument would upset the parsing of what follows: "--fixed-step" would swallow "--frames" and
  // leave "180" on its own.
  const ParseResult result = ParseGameOptions({"--data-dir", "/tmp/x", "--server", "off", "--lang", "en", "--window",
                                               "800x450", "--fullscreen", "--headless", "--seed", "42", "--fixed-step",
                                               "--frames", "180", "--script", "s.txt", "--screenshot", "out.png"});
  // Stops here on an error, since the option checks below mean something only after a successful
  // parse.
  ASSERT_EQ(result.error, "");
  const GameOptions& options = result.options;
  EXPECT_EQ(options.dataDir, "/tmp/x");
  EXPECT_EQ(options.server, "off");
  EXPECT_EQ(options.language, "en");
  EXPECT_EQ(options.windowWidth, 800);
  EXPECT_EQ(options.windowHeight, 450);
  EXPECT_TRUE(options.fullscreen && options.headless && options.fixedStep);
  EXPECT_EQ(options.seed, 42u);
  EXPECT_EQ(options.frames, 180);
  EXPECT_EQ(options.script, "s.txt");
  EXPECT_EQ(options.screenshot, "out.png");
}

TEST(GameOptions, RejectsBadInputWithOneLine) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // The messages are compared word for word, so a changed wording has to be changed here too. A
  // value is missing both at the end of the arguments and when another flag follows, as in
  // "--script --headless". Numbers must be digits to the end: "12x" is refused, not read as 12.
  const Case cases[] = {
      {{"--bogus"}, "unknown flag '--bogus' (see --help)"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-3"}, "--frames must be a positive integer, not '-3'"},
      {{"--frames", "0"}, "--frames must be a positive integer, not '0'"},
      {{"--frames", "12x"}, "--frames must be a positive integer, not '12x'"},
      {{"--seed", "abc"}, "--seed must be a non-negative integer, not 'abc'"},
      {{"--window", "1280"}, "--window must be WIDTHxHEIGHT (at least 320x180), not '1280'"},
      {{"--window", "10x10"}, "--window must be WIDTHxHEIGHT (at least 320x180), not '10x10'"},
      {{"--server", "ftp://x"}, "--server must be embedded, off or an http(s) URL, not 'ftp://x'"},
      {{"--script", "--headless"}, "--script needs a value"},
      // An empty value (an unset variable) must never fall back to the player's own folder.
      {{"--data-dir", ""}, "--data-dir needs a value, not an empty text"},
      {{"--lang", ""}, "--lang needs a value, not an empty text"},
      {{"--screenshot", ""}, "--screenshot needs a value, not an empty text"},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.arguments.front());
    const ParseResult result = ParseGameOptions(bad.arguments);
    EXPECT_EQ(result.error, bad.error);
    // Holds the table itself to the rule: a row that expected a line break would match its message
    // above and still fail here.
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
  }
}

TEST(GameOptions, UsageListsEveryFlag) {
  const std::string usage = GameUsage();
  // This list is kept by hand, so a new flag is checked only once it is added here. EXPECT lets
  // the loop go on, so one run names every flag that the usage text lacks.
  for (const char* flag : {"--data-dir", "--server", "--lang", "--window", "--fullscreen", "--headless", "--seed",
                           "--fixed-step", "--frames", "--script", "--screenshot", "--help"}) {
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
}  // namespace manifesto
