// Collects the lines written to the current log while it exists, for tests that check reports.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace manifesto {

class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture()
      : sinkId_(Log::Current().AddSink(
            [this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); })) {}
  ~LogCapture() { Log::Current().RemoveSink(sinkId_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines(LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& line : lines_) {
      if (line.level == level) texts.push_back(line.text);
    }
    return texts;
  }

 private:
  int sinkId_;
  std::vector<Line> lines_;
};

}  // namespace manifesto
