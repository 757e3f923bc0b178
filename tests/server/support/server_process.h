// The manifesto-server executable run as a child process, as an operator would run it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace manifesto::server::testing {

struct ProcessResult {
  int exitCode = -1;
  std::string errorOutput;
};

// Runs the server with `arguments` to its end (for flags that make it exit at once).
ProcessResult RunServerToEnd(const std::vector<std::string>& arguments);

class ServerProcess {
 public:
  // Starts it on a free 127.0.0.1 port (or on `port`) and waits for its "listening" line.
  explicit ServerProcess(const std::string& storage, std::uint16_t port = 0);
  ~ServerProcess();

  std::uint16_t Port() const { return port_; }
  // Sends SIGTERM and answers the exit code.
  int Terminate();
  // Ends it at once with SIGKILL, as a crash or a pulled plug would.
  void Kill();

 private:
  pid_t pid_ = -1;
  int errorPipe_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace manifesto::server::testing
