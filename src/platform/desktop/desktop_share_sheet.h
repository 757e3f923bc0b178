// The desktop's share sheet: the message is saved as a text file in a "shared" folder of the data
// folder, with the frame's screenshot beside it when asked, and put on the clipboard. The files'
// names are made from the time of sharing, never from what is shared.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/share_sheet.h"

namespace manifesto {

class DesktopShareSheet final : public ShareSheet {
 public:
  struct Hooks {
    // Unix seconds.
    std::function<long long()> now;
    // Writes the frame just drawn to a PNG file.
    std::function<bool(const std::string& path)> saveScreenshot;
    std::function<bool(const std::string& text)> setClipboard;
  };

  DesktopShareSheet(std::string folder, Hooks hooks);

  void Share(const ShareRequest& request) override;
  // Called after each drawn frame: a screenshot asked for shows the frame the share was made in.
  void OnFrameDrawn();

 private:
  // "share-YYYYMMDD-HHMMSS", with "-2", "-3"… for more shares within the same second.
  std::string NextBaseName();

  std::string folder_;
  Hooks hooks_;
  std::vector<std::string> pendingScreenshots_;
};

}  // namespace manifesto
