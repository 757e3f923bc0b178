// The share sheet: a message, optionally with a screenshot of the current frame, handed to
// whatever the platform shares with (desktop: a file in the data folder and the clipboard).
#pragma once

#include <string>
#include <string_view>

namespace manifesto {

struct ShareRequest {
  std::string text;
  bool withScreenshot = false;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void Share(const ShareRequest& request) = 0;
};

// Headless runs and tests: remembers what was shared last.
class RecordingShareSheet final : public ShareSheet {
 public:
  void Share(const ShareRequest& request) override { last_ = request; ++count_; }
  const ShareRequest& Last() const { return last_; }
  int Count() const { return count_; }

 private:
  ShareRequest last_;
  int count_ = 0;
};

}  // namespace manifesto
