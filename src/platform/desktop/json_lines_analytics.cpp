/*
 * Appends events to a file as lines of JSON. The file is opened by the first event, stays open
 * between events and is closed by the destructor; after a failed open, later events are dropped
 * silently.
 */
#include "platform/desktop/json_lines_analytics.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace manifesto {

JsonLinesAnalytics::JsonLinesAnalytics(std::string path, std::function<long long()> now)
    : path_(std::move(path)), now_(std::move(now)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  if (file_) std::fclose(file_);
}

void JsonLinesAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  if (!file_ && !failed_) {
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
      // Analytics never stop the game; say it once.
      failed_ = true;
      LogWarning("Analytics: cannot open " + path_);
    }
  }
  if (!file_) return;
  nlohmann::json line = {{"event", name}, {"time", now_()}};
  for (const auto& parameter : parameters) line[std::string(parameter.name)] = parameter.value;
  // The replace handler swaps invalid UTF-8 for a replacement character; the default one would
  // throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::fwrite(text.data(), 1, text.size(), file_);
  // Flushed per event so that lines already logged survive a crash of the game.
  std::fflush(file_);
}

}  // namespace manifesto
