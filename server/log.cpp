/*
 * Writes log events as single JSON lines to standard error. LogLine drops an event below the
 * minimum level before building anything, then formats it without a lock and takes the mutex just
 * for the write, so threads do not mix their lines.
 */
#include "server/log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace manifesto::server {
namespace {

// Atomic because threads that log read it without a lock.
std::atomic<LogLevel> minimum{LogLevel::Info};
std::mutex writing;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const auto seconds = std::chrono::system_clock::to_time_t(now);
  // The milliseconds within the current second, taken from the same clock reading as the seconds.
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  // Fills the caller's own struct, unlike gmtime, whose shared result another thread could
  // overwrite.
  gmtime_r(&seconds, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

}  // namespace

void SetLogLevel(LogLevel level) { minimum = level; }

bool LogEnabled(LogLevel level) { return level >= minimum.load(); }

void LogLine(LogLevel level, std::string_view event, nlohmann::json fields) {
  if (!LogEnabled(level)) return;
  nlohmann::json line = {{"time", UtcNow()}, {"level", LevelName(level)}, {"event", event}};
  // A field named time, level or event replaces the standard one.
  line.update(fields);
  // Replacement keeps a line whole when a field holds bytes that are not UTF-8.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::lock_guard lock(writing);
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace manifesto::server
