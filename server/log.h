// Structured log lines: one JSON object per line on standard error. Tokens are never passed here.
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace manifesto::server {

enum class LogLevel { Debug, Info, Warning, Error };

// Lines below the level are dropped; the process sets it once from its flags.
void SetLogLevel(LogLevel level);
bool LogEnabled(LogLevel level);
void LogLine(LogLevel level, std::string_view event, nlohmann::json fields = nlohmann::json::object());

}  // namespace manifesto::server
