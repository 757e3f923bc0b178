/*
 * Reads the command line into ServiceOptions, starting from the defaults and overwriting a field
 * for each flag given. ParseArguments walks the flags in pairs with their values and leaves the
 * checks to small parsers that return false on bad text. The first problem ends the walk, so the
 * caller gets either a full set of options, a request for help or one error message.
 * StorageThreads settles a default that depends on the chosen storage.
 */
#include "server/service_options.h"

#include <charconv>
#include <string_view>

namespace manifesto::server {
namespace {

template <typename Number>
bool ParseNumber(std::string_view text, Number& out, Number low, Number high) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "20x" stops at the x and is refused, as is an empty text or a
  // number too large for its type. On failure out keeps its old value.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

bool ParseListen(std::string_view text, ServiceOptions& options) {
  // The last colon splits, so "::1:8080" gives the host "::1" and the port 8080. An empty host is
  // refused.
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  int port = 0;
  // Parsed as an int and limited to 65535, so that the cast to 16 bits below loses nothing.
  if (!ParseNumber(text.substr(colon + 1), port, 0, 65535)) return false;
  options.host = std::string(text.substr(0, colon));
  options.port = static_cast<std::uint16_t>(port);
  return true;
}

// Checks only the prefix and that something follows it; whether the path or connection string
// works shows when the storage is opened.
bool ParseStorage(std::string_view text) {
  const bool sqlite = text.starts_with("sqlite:") && text.size() > 7;
  const bool postgres = text.starts_with("postgres:") && text.size() > 9;
  return sqlite || postgres;
}

bool ParseBranches(std::string_view text, BranchNames& branches) {
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  const auto bonuses = text.substr(0, comma);
  // Only the first comma splits: "a,b,c" leaves "b,c" as the second name, which the character test
  // then refuses.
  const auto scores = text.substr(comma + 1);
  auto plain = [](std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) {
        return false;
      }
    }
    return true;
  };
  // Both names are checked before either is stored, and two equal names are refused because the
  // branches could not be told apart.
  if (!plain(bonuses) || !plain(scores) || bonuses == scores) return false;
  branches.bonuses = std::string(bonuses);
  branches.scores = std::string(scores);
  return true;
}

bool ParseLogLevel(std::string_view text, LogLevel& level) {
  if (text == "debug") level = LogLevel::Debug;
  else if (text == "info") level = LogLevel::Info;
  else if (text == "warning") level = LogLevel::Warning;
  else if (text == "error") level = LogLevel::Error;
  else return false;
  return true;
}

}  // namespace

int StorageThreads(const ServiceOptions& options) {
  // A positive setting wins; otherwise the prefix decides, so "sqlite:x.db" gives 64 and a
  // "postgres:" storage gives 16.
  if (options.storageThreads > 0) return options.storageThreads;
  return options.storage.starts_with("postgres:") ? kPostgresStorageThreads : kSqliteStorageThreads;
}

// The defaults are written out by hand, so a change to ServiceOptions or to the storage thread
// constants has to be repeated here.
const char* HelpText() {
  return "usage: manifesto-server [flags]\n"
         "  --listen HOST:PORT             address to listen on (default 127.0.0.1:8080; port 0 picks one)\n"
         "  --storage sqlite:PATH          SQLite file in WAL mode (default sqlite:manifesto-server.db)\n"
         "  --storage postgres:CONNINFO    PostgreSQL, shared by several instances\n"
         "  --branches BONUSES,SCORES      names of the two record branches (default bonuses,userScores)\n"
         "  --threads N                    network threads (default 2)\n"
         "  --storage-threads N            threads waiting for the storage (default 64 on SQLite, 16 on PostgreSQL)\n"
         "  --max-body BYTES               largest request body (default 4096)\n"
         "  --rate-limit-player N          requests per second per player, 0 for none (default 20)\n"
         "  --rate-limit-address N         requests per second per address, 0 for none (default 200)\n"
         "  --keep-alive SECONDS           comment line on an idle change stream (default 15)\n"
         "  --event-retention SECONDS      how long a change stream can resume (default 86400)\n"
         "  --log-level debug|info|warning|error   (default info; debug logs every request)\n"
         "  --help                         this text\n";
}

// Flags are applied from left to right, so a repeated flag keeps its last value, and --help wins
// over mistakes that come after it but not over those before it.
std::variant<ServiceOptions, HelpRequested, ArgumentError> ParseArguments(int argc, const char* const* argv) {
  ServiceOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--help") return HelpRequested{};
    // The last argument stands alone here, and the flag names have not been compared yet, so the
    // message covers both causes.
    if (i + 1 >= argc) return ArgumentError{"unknown flag or missing value: " + std::string(flag)};
    const std::string_view value = argv[++i];
    bool ok = true;
    if (flag == "--listen") ok = ParseListen(value, options);
    else if (flag == "--storage") {
      // The text is stored even when the check fails; the error return below then discards the
      // options with it.
      ok = ParseStorage(value);
      options.storage = std::string(value);
    } else if (flag == "--branches") ok = ParseBranches(value, options.branches);
    else if (flag == "--threads") ok = ParseNumber(value, options.threads, 1, 256);
    else if (flag == "--storage-threads") ok = ParseNumber(value, options.storageThreads, 1, 256);
    else if (flag == "--max-body") ok = ParseNumber<std::size_t>(value, options.maxBodyBytes, 64, 1 << 20);
    else if (flag == "--rate-limit-player") ok = ParseNumber(value, options.playerRequestsPerSecond, 0.0, 1e6);
    else if (flag == "--rate-limit-address") ok = ParseNumber(value, options.addressRequestsPerSecond, 0.0, 1e6);
    else if (flag == "--keep-alive") ok = ParseNumber(value, options.keepAliveSeconds, 1, 3600);
    else if (flag == "--event-retention") ok = ParseNumber<std::int64_t>(value, options.eventRetentionSeconds, 60, 365 * 86400);
    else if (flag == "--log-level") ok = ParseLogLevel(value, options.logLevel);
    else return ArgumentError{"unknown flag: " + std::string(flag)};
    // A connection string may hold a password, so it is never echoed.
    if (!ok && flag == "--storage") return ArgumentError{"bad value for --storage: expected sqlite:PATH or postgres:CONNINFO"};
    if (!ok) return ArgumentError{"bad value for " + std::string(flag) + ": " + std::string(value)};
  }
  return options;
}

}  // namespace manifesto::server
