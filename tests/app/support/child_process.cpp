/*
 * Starts executables with their output on a pipe and collects what they print. RunChild does it
 * all in one call, while Spawn returns a running child that RunUntilKilled then reads, kills and
 * reaps. That second call closes the read end and waits for the pid, so neither may be used
 * afterwards.
 */
#include "app/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace manifesto {

namespace {

// The pointers borrow from the caller's strings, which must outlive the result. Callers build it
// before fork, since allocating in the child of a threaded process could deadlock.
std::vector<char*> Argv(const std::string& executable, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(executable.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

ChildResult RunChild(const std::string& executable, const std::vector<std::string>& arguments,
                     const std::vector<std::pair<std::string, std::string>>& environment) {
  ChildResult result;
  std::vector<char*> argv = Argv(executable, arguments);
  int output[2];
  // Close-on-exec keeps children started by other threads from holding this write end open, which
  // would delay end of file. The dup2 copies don't carry the flag.
  if (pipe2(output, O_CLOEXEC) != 0) return result;
  const pid_t child = fork();
  if (child == 0) {
    dup2(output[1], STDOUT_FILENO);
    dup2(output[1], STDERR_FILENO);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    // Set last, so the caller's values override the three above.
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    execv(executable.c_str(), argv.data());
    _exit(127);
  }
  // While the parent held its own write end, the read loop would never see end of file.
  close(output[1]);
  char buffer[4096];
  for (ssize_t count; (count = read(output[0], buffer, sizeof buffer)) > 0;) {
    result.output.append(buffer, static_cast<std::size_t>(count));
  }
  close(output[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal keeps exitCode at -1.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

pid_t Spawn(const std::string& executable, const std::vector<std::string>& arguments, const std::string& errorLog,
            int& readEnd) {
  std::vector<char*> argv = Argv(executable, arguments);
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    dup2(output[1], STDOUT_FILENO);
    if (errorLog.empty()) {
      dup2(output[1], STDERR_FILENO);
    } else if (const int error = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644); error >= 0) {
      dup2(error, STDERR_FILENO);
    }
    execv(executable.c_str(), argv.data());
    _exit(127);
  }
  close(output[1]);
  readEnd = output[0];
  return child;
}

bool RunUntilKilled(pid_t child, int readEnd, std::chrono::steady_clock::time_point deadline,
                    const std::function<bool(const std::string&)>& started, std::string& output, int& status,
                    std::optional<std::chrono::steady_clock::time_point>& startedAt) {
  char buffer[65536];
  bool open = true;
  while (open && std::chrono::steady_clock::now() < deadline) {
    if (!startedAt && started(output)) startedAt = std::chrono::steady_clock::now();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd descriptor{readEnd, POLLIN, 0};
    // Clamped at 0 because a negative timeout would make poll wait forever.
    if (poll(&descriptor, 1, static_cast<int>(std::max<long long>(0, left.count()))) <= 0) continue;
    const ssize_t count = read(readEnd, buffer, sizeof buffer);
    if (count > 0) output.append(buffer, static_cast<std::size_t>(count));
    if (count == 0) open = false;
  }
  // kill also succeeds on a child that has exited but is not yet reaped, so the wait status
  // decides: an exit with code 0 just before the signal returns false.
  const bool killed = open && kill(child, SIGKILL) == 0;
  // Output still buffered in the pipe outlives the child and is collected here, but no longer sets
  // startedAt.
  for (ssize_t count; (count = read(readEnd, buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(count));
  close(readEnd);
  waitpid(child, &status, 0);
  return killed && WIFSIGNALED(status);
}

}  // namespace manifesto
