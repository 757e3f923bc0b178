// The desktop browser starts its opener without a shell, so an address reaches it as one argument
// exactly as written; anything but a plain web address never starts it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/desktop/desktop_browser.h"

namespace manifesto {
namespace {

class DesktopBrowserTest : public ::testing::Test {
 protected:
  DesktopBrowserTest() {
    std::filesystem::create_directories(dir_);
    // The opener records each argument on a line of its own.
    std::ofstream(opener_) << "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\" >> '" +
                                  record_.string() + "'; done\n";
    std::filesystem::permissions(opener_, std::filesystem::perms::owner_all);
  }
  ~DesktopBrowserTest() override { std::filesystem::remove_all(dir_); }

  // The opener runs on its own; wait a little for its record.
  std::string Recorded() {
    for (int attempt = 0; attempt < 200 && !std::filesystem::exists(record_); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream stream(record_);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
  }

  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("desktop_browser_" + std::to_string(::getpid()));
  std::filesystem::path opener_ = dir_ / "opener";
  std::filesystem::path record_ = dir_ / "record";
};

TEST_F(DesktopBrowserTest, AnAddressWithShellCharactersReachesTheOpenerAsOneArgument) {
  DesktopBrowser browser(opener_.string());
  const std::string address = "https://manifesto.example/a;touch$(echo_x)'b'|c&d`e`";
  ASSERT_TRUE(browser.Open(address));
  EXPECT_EQ(Recorded(), address + "\n");
}

TEST_F(DesktopBrowserTest, AddressesThatAreNotPlainWebAddressesNeverStartTheOpener) {
  DesktopBrowser browser(opener_.string());
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "https://", "http:///path",
                              "https://a.example/ b", "-https://a.example/", "ftp://a.example/", ""}) {
    EXPECT_FALSE(browser.Open(address)) << address;
  }
  EXPECT_EQ(browser.RunningOpeners(), 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(record_));
}

TEST_F(DesktopBrowserTest, AMissingOpenerFailsAndFinishedOpenersAreReaped) {
  DesktopBrowser missing((dir_ / "no-such-opener").string());
  EXPECT_FALSE(missing.Open("https://manifesto.example/"));

  DesktopBrowser browser(opener_.string());
  ASSERT_TRUE(browser.Open("https://manifesto.example/1"));
  Recorded();
  ASSERT_TRUE(browser.Open("https://manifesto.example/2"));
  EXPECT_EQ(browser.RunningOpeners(), 1u) << "the first opener had ended and was reaped";
}

}  // namespace
}  // namespace manifesto
