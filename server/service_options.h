// Settings of the service and the command line that sets them.
#pragma once

#include "server/log.h"
#include "server/records.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

namespace manifesto::server {

struct ServiceOptions {
  std::string host = "127.0.0.1";
  std::uint16_t port = 8080;  // 0 picks a free port
  std::string storage = "sqlite:manifesto-server.db";
  BranchNames branches;
  int threads = 2;
  // Threads that wait for the storage; 0 takes the storage's default (kSqliteStorageThreads or
  // kPostgresStorageThreads). Embedded in the game a few are plenty.
  int storageThreads = 0;
  std::size_t maxBodyBytes = 4096;
  double playerRequestsPerSecond = 20;     // 0: no limit
  double addressRequestsPerSecond = 200;   // 0: no limit
  int keepAliveSeconds = 15;               // between comment lines on an idle change stream
  std::int64_t eventRetentionSeconds = 86400;  // how long a stream can resume from an old event id
  LogLevel logLevel = LogLevel::Info;
  // Unix seconds; the system clock when empty. Tests move it to cross a week.
  std::function<std::int64_t()> clock;
};

// SQLite commits the writes of all waiting threads together, so more threads make larger batches.
constexpr int kSqliteStorageThreads = 64;
// Each PostgreSQL write holds a connection for its transaction; more threads than the server has cores only
// queue there.
constexpr int kPostgresStorageThreads = 16;

// The storage threads the options ask for, with the storage's default filled in.
int StorageThreads(const ServiceOptions& options);

struct HelpRequested {};
struct ArgumentError {
  std::string message;
};

std::variant<ServiceOptions, HelpRequested, ArgumentError> ParseArguments(int argc, const char* const* argv);
const char* HelpText();

}  // namespace manifesto::server
