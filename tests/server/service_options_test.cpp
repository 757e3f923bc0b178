/*
 * Checks how many storage threads a command line leads to. An explicit --storage-threads wins;
 * otherwise the number depends on the storage, with SQLite's default also used when none is named.
 */
#include "server/service_options.h"

#include <gtest/gtest.h>

namespace manifesto::server {
namespace {

int StorageThreadsFor(std::vector<const char*> arguments) {
  // The program name goes first, as in a real argv, so the cases list only flags.
  arguments.insert(arguments.begin(), "manifesto-server");
  const auto parsed = ParseArguments(static_cast<int>(arguments.size()), arguments.data());
  EXPECT_TRUE(std::holds_alternative<ServiceOptions>(parsed));
  return StorageThreads(std::get<ServiceOptions>(parsed));
}

TEST(ServiceOptionsTest, StorageThreadsDefaultPerStorageUnlessSet) {
  EXPECT_EQ(StorageThreadsFor({}), kSqliteStorageThreads);
  EXPECT_EQ(StorageThreadsFor({"--storage", "sqlite:x.db"}), kSqliteStorageThreads);
  EXPECT_EQ(StorageThreadsFor({"--storage", "postgres:host=127.0.0.1"}), kPostgresStorageThreads);
  EXPECT_EQ(StorageThreadsFor({"--storage", "postgres:host=127.0.0.1", "--storage-threads", "3"}), 3);
  EXPECT_EQ(StorageThreadsFor({"--storage-threads", "2"}), 2);
}

}  // namespace
}  // namespace manifesto::server
