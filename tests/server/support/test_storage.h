// The two storages every service test runs on, each fresh and empty for its test.
#pragma once

#include <optional>
#include <string>

namespace manifesto::server::testing {

enum class StorageKind { Sqlite, Postgres };

std::string StorageName(StorageKind kind);

// The PostgreSQL server that scripts/test started ("MANIFESTO_TEST_POSTGRES"), if any.
std::optional<std::string> PostgresConninfo();
// Under CI a missing PostgreSQL fails the tests instead of skipping them.
bool RunningUnderCi();

// A `--storage` value for a new empty store: a file in `folder`, or a new schema of the test server.
std::string FreshStorage(StorageKind kind, const std::string& folder);

// A new empty folder under the system's temporary folder.
std::string NewTemporaryFolder();

}  // namespace manifesto::server::testing

// In a fixture's SetUp: skip, or fail under CI, when the storage is not at hand.
#define MANIFESTO_REQUIRE_STORAGE(kind)                                                                  \
  do {                                                                                                   \
    if ((kind) == ::manifesto::server::testing::StorageKind::Postgres &&                                 \
        !::manifesto::server::testing::PostgresConninfo()) {                                             \
      if (::manifesto::server::testing::RunningUnderCi()) {                                              \
        FAIL() << "MANIFESTO_TEST_POSTGRES is not set; scripts/test starts a PostgreSQL server for CI";   \
      }                                                                                                  \
      GTEST_SKIP() << "MANIFESTO_TEST_POSTGRES is not set (scripts/test sets it)";                       \
    }                                                                                                    \
  } while (false)
