// Opens web pages with the desktop's opener program, started directly (no shell) so that nothing
// in an address can turn into a command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "platform/browser.h"

namespace manifesto {

class DesktopBrowser final : public Browser {
 public:
  // `program` is looked up on PATH; tests give another one.
  explicit DesktopBrowser(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~DesktopBrowser() override;

  bool Open(std::string_view url) override;
  // Openers still running, not yet reaped.
  std::size_t RunningOpeners() const { return running_.size(); }

 private:
  // Collects the openers that have ended, without waiting for the others.
  void ReapFinished();

  std::string program_;
  std::vector<pid_t> running_;
};

}  // namespace manifesto
