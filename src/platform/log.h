// Plain-line logging to stderr, a log file and any number of extra sinks (tests read them).
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace manifesto {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // The log of the running engine, or a stderr-only log when no engine exists.
  static Log& Current();

  void Write(LogLevel level, std::string_view line);
  void Info(std::string_view line) { Write(LogLevel::Info, line); }
  void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  void Error(std::string_view line) { Write(LogLevel::Error, line); }

  // Appends to the file; returns false when it cannot be opened.
  bool OpenFile(const std::string& path);
  int AddSink(Sink sink);
  void RemoveSink(int id);
  void SetEchoToStderr(bool echo) { echoToStderr_ = echo; }

 private:
  friend class Engine;
  static Log*& CurrentSlot();

  std::FILE* file_ = nullptr;
  bool echoToStderr_ = true;
  int nextSinkId_ = 1;
  std::vector<std::pair<int, Sink>> sinks_;
};

inline void LogInfo(std::string_view line) { Log::Current().Info(line); }
inline void LogWarning(std::string_view line) { Log::Current().Warning(line); }
inline void LogError(std::string_view line) { Log::Current().Error(line); }

}  // namespace manifesto
