// Opens a web page in the system browser (desktop: xdg-open, phones: the platform's intent).
#pragma once

#include <string>
#include <string_view>

namespace manifesto {

// Only absolute http and https addresses with a host and no control characters or spaces are
// opened; anything else (file:, javascript:, a bare word) is refused.
bool IsWebAddress(std::string_view url);

class Browser {
 public:
  virtual ~Browser() = default;
  // False when the address is refused or the browser could not be started.
  virtual bool Open(std::string_view url) = 0;
};

// Headless runs and tests: remembers the last address it was asked to open.
class RecordingBrowser final : public Browser {
 public:
  bool Open(std::string_view url) override;
  std::string_view LastOpened() const { return lastOpened_; }

 private:
  std::string lastOpened_;
};

}  // namespace manifesto
