// Stored preferences in an SQLite file: one row per key, each Save one transaction.
#pragma once

#include <memory>
#include <string>

#include "platform/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace manifesto {

// The file is in WAL mode with synchronous=NORMAL: a process killed at any moment leaves the
// last committed Save intact and never half of one; a power cut may lose the latest Saves but
// still not tear one. Nothing is written on destruction: unsaved changes are dropped.
class SqlitePreferences final : public Preferences {
 public:
  // Opens or creates the store at `path` and reads it. A file that is not a readable store is
  // logged and moved aside as "<path>.corrupt-<n>", and an empty store begins in its place;
  // rows of an unknown type are logged and read as missing. Returns null, with `error` set,
  // only when no store can be opened at `path` at all.
  static std::unique_ptr<SqlitePreferences> Open(const std::string& path, std::string& error);
  ~SqlitePreferences() override;

 protected:
  bool Commit(const PreferenceChanges& changes, std::string& error) override;

 private:
  enum class ConnectResult { Ready, Unreadable, Failed };

  struct DatabaseCloser {
    void operator()(sqlite3* database) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  SqlitePreferences() = default;
  ConnectResult Connect(const std::string& path, std::string& error);
  // Both return the SQLite result code; Load gives SQLITE_DONE when every row was read.
  int Prepare(const char* sql, Statement& statement);
  int Load();
  // Steps a statement that returns no rows and resets it for the next use.
  bool Run(sqlite3_stmt* statement, std::string& error);
  static bool MoveAside(const std::string& path, std::string& movedTo, std::string& error);

  // Declared first so that it is closed after the statements are finalized.
  std::unique_ptr<sqlite3, DatabaseCloser> database_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement deleteAll_;
  Statement upsert_;
};

}  // namespace manifesto
