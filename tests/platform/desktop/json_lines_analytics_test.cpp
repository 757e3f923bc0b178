// Desktop analytics: one JSON object per event line, appended; an unwritable file never stops the game.
#include "platform/desktop/json_lines_analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/support/log_capture.h"
#include "platform/support/temporary_directory.h"

namespace manifesto {
namespace {

// Writes events through JsonLinesAnalytics with a fixed clock, then parses the file back one line
// at a time. Since each line is parsed alone, an event spread over two lines would throw and fail
// the test.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
  std::ifstream file(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(JsonLinesAnalytics, AppendsOneObjectPerEvent) {
  TemporaryDirectory directory;
  const std::string path = directory.File("analytics.jsonl");
  {
    JsonLinesAnalytics analytics(path, [] { return 1700000000LL; });
    const AnalyticsParameter level{"level", "Capitalism"};
    analytics.LogEvent("level_up", {&level, 1});
    analytics.LogEvent("tutorial_begin", {});
  }
  // The first writer is gone by now, and this one opens the same path. Finding three lines
  // afterwards shows that opening appends and does not truncate.
  JsonLinesAnalytics again(path, [] { return 1700000001LL; });
  // The newline must be written as an escape, or it would cut this event's line in two.
  const AnalyticsParameter quoted{"name", "say \"hi\"\n"};
  again.LogEvent("tutorial_complete", {&quoted, 1});

  const auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (nlohmann::json{{"event", "level_up"}, {"time", 1700000000}, {"level", "Capitalism"}}));
  EXPECT_EQ(lines[1]["event"], "tutorial_begin");
  EXPECT_EQ(lines[2]["name"], "say \"hi\"\n");
}

TEST(JsonLinesAnalytics, AFileThatCannotBeOpenedIsReportedOnceAndNeverCreated) {
  TemporaryDirectory directory;
  // Nothing creates the folder "missing", so the open fails; two events must still give a single
  // warning.
  const std::string path = directory.File("missing/analytics.jsonl");
  LogCapture log;
  JsonLinesAnalytics analytics(path, [] { return 0LL; });
  analytics.LogEvent("level_up", {});
  analytics.LogEvent("level_up", {});
  EXPECT_EQ(log.Lines(LogLevel::Warning), std::vector<std::string>{"Analytics: cannot open " + path});
  EXPECT_FALSE(std::ifstream(path).is_open());
}

}  // namespace
}  // namespace manifesto
