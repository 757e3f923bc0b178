/*
 * Starts an opener process for each accepted address and keeps its process id until the ended
 * child is collected. Collecting happens at the next Open and in the destructor, neither of which
 * waits for an opener still running.
 */
#include "platform/desktop/desktop_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "platform/log.h"

extern char** environ;

namespace manifesto {

DesktopBrowser::~DesktopBrowser() { ReapFinished(); }

bool DesktopBrowser::Open(std::string_view url) {
  ReapFinished();
  if (!IsWebAddress(url)) {
    LogWarning("Browser: refused an address that is not a plain http or https one");
    return false;
  }
  std::string program = program_;
  std::string address(url);
  // argv takes mutable char pointers and a closing null, hence the local copies.
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  // The error number is the return value, so errno is not consulted.
  const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    LogError("Browser: cannot start " + program_ + ": " + std::strerror(error));
    return false;
  }
  running_.push_back(child);
  return true;
}

void DesktopBrowser::ReapFinished() {
  std::erase_if(running_, [](pid_t child) {
    int status = 0;
    // WNOHANG makes waitpid return 0 for a child still running, which stays in the list.
    const pid_t result = waitpid(child, &status, WNOHANG);
    // -1: someone else reaped it already; either way it is gone.
    return result != 0;
  });
}

}  // namespace manifesto
