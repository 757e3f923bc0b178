// The configured web addresses: each one that is not a plain web address is reported and left
// empty, and a broken file leaves them all empty.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/links.h"

namespace manifesto {
namespace {

class LinksTest : public ::testing::Test {
 protected:
  LinksTest() { std::filesystem::create_directories(dir_); }
  ~LinksTest() override { std::filesystem::remove_all(dir_); }
  Links Load(const std::string& text) {
    std::ofstream(dir_ / "links.json") << text;
    return LoadLinks(dir_.string(), errors_);
  }

  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("links_" + std::to_string(::getpid()));
  ContentErrors errors_;
};

TEST_F(LinksTest, OnlyPlainWebAddressesAreKept) {
  const Links links = Load(R"({"logo": "https://a.example/", "help": "file:///etc/passwd", "social": 3})");
  EXPECT_EQ(links.logo, "https://a.example/");
  EXPECT_EQ(links.help, "");
  EXPECT_EQ(links.social, "");
  ASSERT_EQ(errors_.All().size(), 2u);
  EXPECT_EQ(errors_.All()[0].file, "links.json");
}

TEST_F(LinksTest, ABrokenOrMissingFileLeavesEveryAddressEmpty) {
  for (const char* text : {"not json", "[\"https://a.example/\"]"}) {
    const Links links = Load(text);
    EXPECT_TRUE(links.logo.empty() && links.help.empty() && links.social.empty()) << text;
  }
  std::filesystem::remove(dir_ / "links.json");
  EXPECT_TRUE(LoadLinks(dir_.string(), errors_).logo.empty());
  EXPECT_EQ(errors_.All().size(), 3u);
}

}  // namespace
}  // namespace manifesto
