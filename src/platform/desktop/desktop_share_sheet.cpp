// Sharing into the data folder and the clipboard.
#include "platform/desktop/desktop_share_sheet.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/log.h"

namespace manifesto {

DesktopShareSheet::DesktopShareSheet(std::string folder, Hooks hooks)
    : folder_(std::move(folder)), hooks_(std::move(hooks)) {}

std::string DesktopShareSheet::NextBaseName() {
  // Without a clock hook the system time is used; the stamp is in UTC either way.
  const std::time_t now = hooks_.now ? static_cast<std::time_t>(hooks_.now()) : std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "share-%Y%m%d-%H%M%S", &utc);
  std::string name = stamp;
  std::error_code ignored;
  // Only the text file is looked for, as the screenshot shares its base name. With
  // "share-20240101-120000.txt" present the next name ends in "-2", then "-3". If the lookup
  // itself fails, exists returns false and the loop ends.
  for (int copy = 2; std::filesystem::exists(folder_ + "/" + name + ".txt", ignored); ++copy) {
    name = std::string(stamp) + "-" + std::to_string(copy);
  }
  return name;
}

void DesktopShareSheet::Share(const ShareRequest& request) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) {
    LogError("Cannot share: the folder " + folder_ + " cannot be made: " + error.message());
    return;
  }
  const std::string base = folder_ + "/" + NextBaseName();
  const std::string textPath = base + ".txt";
  std::ofstream file(textPath, std::ios::binary);
  file << request.text;
  // Closing flushes the buffer, so a write that fails only then still shows in the stream test
  // below.
  file.close();
  if (!file) {
    LogError("Cannot share: " + textPath + " cannot be written");
    return;
  }
  LogInfo("Shared to " + textPath);
  // Queued only once the text is on disk; OnFrameDrawn takes the picture later.
  if (request.withScreenshot) pendingScreenshots_.push_back(base + ".png");
  // A missing hook or a failed copy is just a warning, because the text file has been saved by
  // now.
  if (!hooks_.setClipboard || !hooks_.setClipboard(request.text)) {
    LogWarning("The shared message could not be put on the clipboard");
  }
}

void DesktopShareSheet::OnFrameDrawn() {
  if (pendingScreenshots_.empty()) return;
  for (const std::string& path : pendingScreenshots_) {
    if (hooks_.saveScreenshot && hooks_.saveScreenshot(path)) {
      LogInfo("Shared to " + path);
    } else {
      LogError("Cannot share the screenshot: " + path + " cannot be written");
    }
  }
  // Emptied whether or not the saves worked, so a failed screenshot is not tried again on the next
  // frame.
  pendingScreenshots_.clear();
}

}  // namespace manifesto
