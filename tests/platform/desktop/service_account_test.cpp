// The service account's file and addresses: the credentials are readable by the user alone, accounts
// of two services stay apart, a damaged file gives none, and no segment can leave its place in a path.
#include "platform/desktop/service_account.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace manifesto {
namespace {

TEST(ServiceAccountFile, IsWrittenForTheUserAloneAndKeepsEachServicesAccount) {
  const auto folder = std::filesystem::temp_directory_path() / ("account-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "online-account.json").string();
  std::string error;
  ASSERT_TRUE(WriteCredentialsFile(path, {{"embedded", {"a1", "a1.secret"}}, {"http://host", {"b2", "b2.secret"}}}, error));
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  const auto accounts = ReadCredentialsFile(path);
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(accounts[0].first, "embedded");
  EXPECT_EQ(accounts[0].second.token, "a1.secret");
  EXPECT_EQ(accounts[1].second.playerId, "b2");

  for (const char* text : {"", "[]", "{\"embedded\": 3}", "{\"embedded\": {\"playerId\": 1, \"token\": \"t\"}}"}) {
    std::ofstream(path, std::ios::trunc) << text;
    EXPECT_TRUE(ReadCredentialsFile(path).empty()) << text;
  }
  std::filesystem::remove_all(folder);
}

TEST(ServiceUrl, EscapesEverySegment) {
  EXPECT_EQ(ServiceUrl("http://127.0.0.1:8080", {"db", "bonuses", "abc123"}), "http://127.0.0.1:8080/db/bonuses/abc123");
  EXPECT_EQ(ServiceUrl("http://h", {"../x", "a b?c#d", "é"}), "http://h/..%2Fx/a%20b%3Fc%23d/%C3%A9");
}

}  // namespace
}  // namespace manifesto
