// Runs the built executables from tests: to the end with their output, or spawned to be killed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace manifesto {

inline const std::string kGameExecutable = MANIFESTO_BUILD_DIR "/src/manifesto";
inline const std::string kSimExecutable = MANIFESTO_BUILD_DIR "/src/manifesto-sim";

struct ChildResult {
  int exitCode = -1;  // -1 when it did not exit by itself
  std::string output;  // standard output and error together
};

// Runs the executable to its end with these variables added to the environment (headless SDL
// drivers are always set).
ChildResult RunChild(const std::string& executable, const std::vector<std::string>& arguments,
                     const std::vector<std::pair<std::string, std::string>>& environment = {});

// Starts the executable with its standard output on a pipe (read end in `readEnd`) and its
// standard error appended to `errorLog` (or on the same pipe when `errorLog` is empty). Only async-signal-safe calls are made before execv, so
// that tests running threads may call it.
pid_t Spawn(const std::string& executable, const std::vector<std::string>& arguments, const std::string& errorLog,
            int& readEnd);

// Reads the spawned child's output until `deadline`, then kills it (if it still runs) and reads the
// rest. True when the child was killed, false when it ended by itself first (`status` says how).
// `startedAt` is when the output first met `started`, if it did.
bool RunUntilKilled(pid_t child, int readEnd, std::chrono::steady_clock::time_point deadline,
                    const std::function<bool(const std::string&)>& started, std::string& output, int& status,
                    std::optional<std::chrono::steady_clock::time_point>& startedAt);

}  // namespace manifesto
