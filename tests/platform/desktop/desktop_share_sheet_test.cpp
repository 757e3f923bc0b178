// The desktop share sheet: the message and the next drawn frame saved in the data folder under
// names of the sheet's own, the message on the clipboard, and failures logged, never thrown.
#include "platform/desktop/desktop_share_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/support/temporary_directory.h"

namespace manifesto {
namespace {

// Drives a share sheet whose clock, screenshot and clipboard callbacks come from the fixture, so
// file names are predictable and each callback leaves a trace in a field. A test calls Share, then
// OnFrameDrawn, and compares the files on disk, the recorded calls and the log lines caught by the
// sink. The order matters: Share saves and copies the text at once, while the picture waits for
// the next drawn frame.
std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class DesktopShareSheetTest : public ::testing::Test {
 protected:
  DesktopShareSheetTest() {
    // Every level other than Info lands in errors_, so a warning also fails a test that expects no
    // errors. The sink captures `this`, so the destructor has to remove it before the fixture's
    // vectors go.
    sink_ = Log::Current().AddSink([this](LogLevel level, std::string_view line) {
      (level == LogLevel::Info ? infos_ : errors_).emplace_back(line);
    });
  }
  ~DesktopShareSheetTest() override { Log::Current().RemoveSink(sink_); }

  DesktopShareSheet Sheet(std::string folder) {
    // The constant second turns into the stamp 20260101-000000 in each expected name, and makes
    // two shares in a row compete for one name.
    return DesktopShareSheet(std::move(folder), {[] { return 1767225600LL; },  // 1 January 2026, 00:00 UTC
                                                 [this](const std::string& path) {
                                                   screenshots_.push_back(path);
                                                   std::ofstream(path) << "png";
                                                   return true;
                                                 },
                                                 [this](const std::string& text) {
                                                   clipboard_ = text;
                                                   return true;
                                                 }});
  }

  TemporaryDirectory data_;
  // Initialized from data_, so it must stay declared after it.
  std::string folder_ = data_.File("shared");
  std::vector<std::string> screenshots_;
  std::string clipboard_;
  std::vector<std::string> infos_;
  std::vector<std::string> errors_;
  int sink_ = 0;
};

TEST_F(DesktopShareSheetTest, TheMessageIsSavedAndCopiedAndTheNextFrameIsItsPicture) {
  DesktopShareSheet sheet = Sheet(folder_);
  sheet.Share({"Ten days of ../../etc/passwd", true});
  const std::string text = folder_ + "/share-20260101-000000.txt";
  EXPECT_EQ(Read(text), "Ten days of ../../etc/passwd");
  EXPECT_EQ(clipboard_, "Ten days of ../../etc/passwd");
  EXPECT_TRUE(screenshots_.empty()) << "the frame is taken once it is drawn";
  sheet.OnFrameDrawn();
  // The second frame must add nothing: one share asks for one picture.
  sheet.OnFrameDrawn();
  EXPECT_EQ(screenshots_, std::vector<std::string>{folder_ + "/share-20260101-000000.png"});
  EXPECT_EQ(infos_, (std::vector<std::string>{"Shared to " + text, "Shared to " + screenshots_[0]}));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(DesktopShareSheetTest, SharesWithinOneSecondKeepTheirOwnFilesAndATextNeedsNoPicture) {
  DesktopShareSheet sheet = Sheet(folder_);
  sheet.Share({"first", false});
  sheet.Share({"second", false});
  sheet.OnFrameDrawn();
  EXPECT_EQ(Read(folder_ + "/share-20260101-000000.txt"), "first");
  // The stamp is already taken by the first share, so the second gets the suffix -2 instead of
  // overwriting it.
  EXPECT_EQ(Read(folder_ + "/share-20260101-000000-2.txt"), "second");
  EXPECT_TRUE(screenshots_.empty());
}

TEST_F(DesktopShareSheetTest, AFolderThatCannotBeMadeIsLogged) {
  // A regular file sits where a parent folder is needed, so creating blocked/shared fails.
  std::ofstream(data_.File("blocked")) << "a file where the folder should be";
  DesktopShareSheet sheet = Sheet(data_.File("blocked") + "/shared");
  sheet.Share({"lost", true});
  sheet.OnFrameDrawn();
  // The failed folder ends the whole share: one error, no clipboard copy, and no picture left
  // waiting for the frame.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("Cannot share"), std::string::npos) << errors_[0];
  EXPECT_TRUE(screenshots_.empty());
  EXPECT_TRUE(clipboard_.empty());
}

}  // namespace
}  // namespace manifesto
