/*
 * Sends each log line to stderr, the open file and the registered sinks, in that order. The shared
 * entry point reads a slot holding the current log and uses a function-local fallback while that
 * slot is null.
 */
#include "platform/log.h"

#include <algorithm>

namespace manifesto {

Log::Log() = default;

Log::~Log() {
  if (file_) std::fclose(file_);
}

Log*& Log::CurrentSlot() {
  static Log* current = nullptr;
  return current;
}

Log& Log::Current() {
  static Log fallback;
  Log* current = CurrentSlot();
  return current ? *current : fallback;
}

// Sinks get the level and the bare line, without the prefix.
void Log::Write(LogLevel level, std::string_view line) {
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  if (echoToStderr_) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
  if (file_) {
    std::fprintf(file_, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    std::fflush(file_);
  }
  for (auto& [id, sink] : sinks_) sink(level, line);
}

bool Log::OpenFile(const std::string& path) {
  // The old file is closed first, so a failed open leaves no log file.
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "a");
  return file_ != nullptr;
}

int Log::AddSink(Sink sink) {
  // Ids grow by one from 1 and are not reused after removal.
  sinks_.emplace_back(nextSinkId_, std::move(sink));
  return nextSinkId_++;
}

void Log::RemoveSink(int id) {
  std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace manifesto
