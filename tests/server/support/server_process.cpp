/*
 * Runs the server executable as a child and follows it through its error output, which comes back
 * over a pipe. Spawn starts the child, and ReadSome collects what it writes until the pipe ends.
 * RunServerToEnd waits for a run that ends by itself, while ServerProcess keeps the child running
 * after reading its port from the log. Every path that ends a child also waits for it, so no
 * zombie process is left.
 */
#include "server/support/server_process.h"

#include <nlohmann/json.hpp>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

extern char** environ;

namespace manifesto::server::testing {
namespace {

const std::string kExecutable = std::string(MANIFESTO_BUILD_DIR) + "/server/manifesto-server";

pid_t Spawn(const std::vector<std::string>& arguments, int& errorRead) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard error becomes the write end of the pipe; its copy of the read end is
  // closed.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(kExecutable.c_str()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, kExecutable.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to close its write end, or the pipe would never report its end after the child
  // exits.
  close(pipeEnds[1]);
  if (failed) {
    close(pipeEnds[0]);
    throw std::runtime_error("cannot start " + kExecutable);
  }
  errorRead = pipeEnds[0];
  return pid;
}

// Reads what is there, waiting at most `milliseconds`; false at the end of the output.
bool ReadSome(int descriptor, std::string& into, int milliseconds) {
  pollfd waiting{descriptor, POLLIN, 0};
  // A timeout also answers true, as the output has not ended, so a caller that needs an overall
  // limit must keep its own.
  if (poll(&waiting, 1, milliseconds) <= 0) return true;
  char buffer[4096];
  const ssize_t read = ::read(descriptor, buffer, sizeof buffer);
  if (read <= 0) return false;
  into.append(buffer, static_cast<std::size_t>(read));
  return true;
}

}  // namespace

ProcessResult RunServerToEnd(const std::vector<std::string>& arguments) {
  int errorRead = -1;
  const pid_t pid = Spawn(arguments, errorRead);
  ProcessResult result;
  // Reads everything before waiting for the exit, since a child that fills the pipe would block
  // and never finish.
  while (ReadSome(errorRead, result.errorOutput, 30000)) {
  }
  close(errorRead);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and gives -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

ServerProcess::ServerProcess(const std::string& storage, std::uint16_t port) {
  pid_ = Spawn({"--listen", "127.0.0.1:" + std::to_string(port), "--storage", storage, "--rate-limit-player", "0", "--rate-limit-address", "0",
                "--threads", "4"},
               errorPipe_);
  std::string output;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
    // Waits in steps of 100 milliseconds so that the deadline is checked often. The end of the
    // output means the server has already exited.
    if (!ReadSome(errorPipe_, output, 100)) break;
    std::size_t newline;
    // Only complete lines are parsed; an unfinished one stays in output until the rest arrives.
    // Lines that are not JSON objects are skipped.
    while ((newline = output.find('\n')) != std::string::npos) {
      const auto line = nlohmann::json::parse(output.substr(0, newline), nullptr, false);
      output.erase(0, newline + 1);
      if (line.is_object() && line.value("event", "") == "listening") {
        const std::string address = line.value("address", "");
        port_ = static_cast<std::uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
      }
    }
  }
  if (port_ == 0) throw std::runtime_error("the server did not start: " + output);
}

int ServerProcess::Terminate() {
  if (pid_ < 0) return -1;
  kill(pid_, SIGTERM);
  std::string ignored;
  while (ReadSome(errorPipe_, ignored, 20000)) ignored.clear();
  int status = 0;
  waitpid(pid_, &status, 0);
  // Marks the child as gone, so the destructor's Kill does nothing and cannot signal another
  // process that was given the same id.
  pid_ = -1;
  close(errorPipe_);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ServerProcess::Kill() {
  if (pid_ < 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  close(errorPipe_);
  pid_ = -1;
}

ServerProcess::~ServerProcess() { Kill(); }

}  // namespace manifesto::server::testing
