/*
 * Hands server tests a storage value for a store of their own. SQLite gets a file path inside the
 * caller's folder, while PostgreSQL gets a schema created at once on the server the environment
 * names. Folder and schema names both carry a new player id from NewCredentials, which keeps tests
 * apart.
 */
#include "server/support/test_storage.h"

#include "server/tokens.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace manifesto::server::testing {

std::string StorageName(StorageKind kind) { return kind == StorageKind::Sqlite ? "Sqlite" : "Postgres"; }

std::optional<std::string> PostgresConninfo() {
  const char* value = std::getenv("MANIFESTO_TEST_POSTGRES");
  // A variable set to nothing counts as unset.
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

bool RunningUnderCi() {
  const char* value = std::getenv("CI");
  // Only the exact text "true" counts, so "1" is not CI.
  return value && std::string(value) == "true";
}

std::string NewTemporaryFolder() {
  const auto folder = std::filesystem::temp_directory_path() / ("manifesto-server-test-" + NewCredentials().playerId);
  std::filesystem::create_directories(folder);
  return folder.string();
}

std::string FreshStorage(StorageKind kind, const std::string& folder) {
  // The same folder gives the same path, so the store is only as new as the folder.
  if (kind == StorageKind::Sqlite) return "sqlite:" + folder + "/server.db";
  const auto conninfo = PostgresConninfo();
  if (!conninfo) throw std::runtime_error("no PostgreSQL for the tests");
  // Each test gets a schema of its own; the name is random hex, so it needs no quoting.
  const std::string schema = "test_" + NewCredentials().playerId;
  PGconn* connection = PQconnectdb(conninfo->c_str());
  if (PQstatus(connection) != CONNECTION_OK) {
    // Copied before PQfinish, which frees the buffer the message points into.
    const std::string message = PQerrorMessage(connection);
    PQfinish(connection);
    throw std::runtime_error("cannot reach the test PostgreSQL: " + message);
  }
  PGresult* result = PQexec(connection, ("CREATE SCHEMA " + schema).c_str());
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
  PQclear(result);
  PQfinish(connection);
  if (!ok) throw std::runtime_error("cannot create a test schema");
  // search_path puts unqualified table names into the new schema. Appending it this way needs a
  // conninfo of keyword=value pairs, not a URI.
  return "postgres:" + *conninfo + " options='-c search_path=" + schema + "'";
}

}  // namespace manifesto::server::testing
