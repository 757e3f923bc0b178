// SQLite back end of the stored preferences: opening, reading, moving bad files aside, committing.
#include "platform/sqlite_preferences.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "platform/log.h"

namespace manifesto {

namespace {

// Long enough to ride out another connection's commit, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMilliseconds = 200;

// Indexed by PreferenceType.
constexpr std::array<std::string_view, 3> kTypeNames = {"int", "float", "string"};

// Every file SQLite may keep beside the database.
constexpr std::array<std::string_view, 4> kFileSuffixes = {"", "-wal", "-shm", "-journal"};

// The low byte of an extended result code is its primary code: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
// 11, SQLITE_CORRUPT.
bool IsUnreadable(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The view points into memory of the statement and ends with its next step, reset or finalize. The
// text is fetched before the size because fetching may convert the value and so change its byte
// count.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  int size = sqlite3_column_bytes(statement, column);
  return text ? std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
              : std::string_view();
}

// The position of a name is cast to the enum, so kTypeNames must keep the order of PreferenceType.
// The match is exact, including case.
std::optional<PreferenceType> ParseType(std::string_view name) {
  for (std::size_t index = 0; index < kTypeNames.size(); ++index) {
    if (kTypeNames[index] == name) return static_cast<PreferenceType>(index);
  }
  return std::nullopt;
}

// Fills the value of `record` from `column`; false when the column holds no value of its type.
bool ReadValue(sqlite3_stmt* statement, int column, PreferenceRecord& record) {
  // Read before the value, since SQLite leaves the reported type undefined once a column has been
  // converted.
  int storage = sqlite3_column_type(statement, column);
  switch (record.type) {
    case PreferenceType::Int: {
      if (storage != SQLITE_INTEGER) return false;
      sqlite3_int64 value = sqlite3_column_int64(statement, column);
      // SQLite integers have 64 bits; 2147483648 is refused here rather than wrapped by the cast
      // below.
      if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return false;
      }
      record.intValue = static_cast<std::int32_t>(value);
      return true;
    }
    case PreferenceType::Float: {
      // SQLite keeps a NaN as NULL.
      if (storage == SQLITE_NULL) {
        record.floatValue = std::numeric_limits<float>::quiet_NaN();
        return true;
      }
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return false;
      double value = sqlite3_column_double(statement, column);
      // Infinities pass and stay infinite, while a finite double too large for a float, such as
      // 1e39, is refused.
      if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return false;
      record.floatValue = static_cast<float>(value);
      return true;
    }
    case PreferenceType::String:
      if (storage != SQLITE_TEXT) return false;
      record.stringValue = ColumnText(statement, column);
      return true;
  }
  return false;
}

// Below this much free space a failed write is taken for a full disk.
constexpr unsigned long long kLowDiskSpace = 1 << 20;

// SQLite reports a write that found no room as "database or disk is full", but also, depending on
// where it failed, as a plain "disk I/O error"; the free space (and the process's file size
// limit) tell the two apart.
bool FoundNoRoom(sqlite3* database) {
  // This reads the error of the connection's latest failed call, so ask before another call on it.
  // Extended result codes are not switched on, so the plain SQLITE_IOERR comparison works.
  const int code = sqlite3_errcode(database);
  if (code == SQLITE_FULL) return true;
  if (code != SQLITE_IOERR) return false;
  const char* file = sqlite3_db_filename(database, "main");
  struct statvfs disk {};
  // Widened before multiplying. With blocks of 4096 bytes, 200 free ones make 819200 bytes, below
  // the limit of 1048576; 300 make 1228800 and do not count as full.
  if (file && *file && statvfs(file, &disk) == 0 &&
      static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < kLowDiskSpace) {
    return true;
  }
  rlimit limit{};
  return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

std::string DescribeFailure(sqlite3* database) {
  // Copied at once, because later calls on the connection may overwrite SQLite's message buffer.
  const std::string message = sqlite3_errmsg(database);
  if (!FoundNoRoom(database)) return message;
  return "no room left to save: the disk is full or the store has reached the size limit of its files (" + message + ")";
}

// SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must outlive the step
// that uses it. Commit binds a record's texts and runs the statement while the record is still
// there.
void BindText(sqlite3_stmt* statement, int parameter, std::string_view text) {
  // A null pointer would bind NULL instead of the empty text.
  sqlite3_bind_text(statement, parameter, text.data() ? text.data() : "", static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

}  // namespace

// sqlite3_close refuses to close a connection that still has unfinalized statements, which is why
// the statements must go first.
void SqlitePreferences::DatabaseCloser::operator()(sqlite3* database) const { sqlite3_close(database); }

void SqlitePreferences::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqlitePreferences::~SqlitePreferences() = default;

// Makes at most two attempts. Just an Unreadable result moves the file; any other failure, such as
// a locked database, leaves it in place and returns null.
std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::string& path, std::string& error) {
  std::unique_ptr<SqlitePreferences> store(new SqlitePreferences());
  ConnectResult result = store->Connect(path, error);
  if (result == ConnectResult::Unreadable) {
    store.reset();  // the file must be closed before it moves
    // Kept because MoveAside writes its own failure into `error`.
    std::string reason = error;
    std::string movedTo;
    if (!MoveAside(path, movedTo, error)) {
      error = Quoted(path) + " is not a readable preferences store (" + reason + ") and cannot be moved aside: " + error;
      return nullptr;
    }
    LogError("Preferences: " + Quoted(path) + " is not a readable preferences store (" + reason + "); moved to " +
             Quoted(movedTo) + ", starting empty");
    store.reset(new SqlitePreferences());
    result = store->Connect(path, error);
  }
  if (result != ConnectResult::Ready) return nullptr;
  // After a recovery this still holds the first attempt's message.
  error.clear();
  return store;
}

SqlitePreferences::ConnectResult SqlitePreferences::Connect(const std::string& path, std::string& error) {
  sqlite3* database = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Taken over before the code is checked: a failed open usually still yields a handle, which
  // carries the message and has to be closed.
  database_.reset(database);
  auto fail = [&](int failed) {
    error = database ? sqlite3_errmsg(database) : sqlite3_errstr(failed);
    return IsUnreadable(failed) ? ConnectResult::Unreadable : ConnectResult::Failed;
  };
  if (code != SQLITE_OK) return fail(code);
  // Set before the first statement, so that the journal change below already waits for other
  // connections.
  sqlite3_busy_timeout(database, kBusyTimeoutMilliseconds);

  Statement journal;
  code = Prepare("PRAGMA journal_mode=WAL", journal);
  if (code == SQLITE_OK) code = sqlite3_step(journal.get());
  if (code != SQLITE_ROW) return fail(code);
  if (std::string_view mode = ColumnText(journal.get(), 0); mode != "wal") {
    LogWarning("Preferences: " + Quoted(path) + " runs in journal mode " + Quoted(mode) + " instead of WAL");
  }
  journal.reset();

  // The synchronous setting belongs to the connection, not the file, so it is repeated at each
  // opening. The table must exist before the statements below are prepared, as preparing checks
  // them against the schema.
  for (const char* sql : {"PRAGMA synchronous=NORMAL",
                          "CREATE TABLE IF NOT EXISTS preferences ("
                          "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID"}) {
    code = sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(code);
  }

  const std::pair<const char*, Statement*> statements[] = {
      {"BEGIN IMMEDIATE", &begin_},
      {"COMMIT", &commit_},
      {"ROLLBACK", &rollback_},
      {"DELETE FROM preferences", &deleteAll_},
      {"INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
       &upsert_},
  };
  for (const auto& [sql, statement] : statements) {
    code = Prepare(sql, *statement);
    // A plain error here means a preferences table of another shape: not a store of ours.
    if (code == SQLITE_ERROR) {
      // Set by hand because `fail` would class a plain SQLITE_ERROR as Failed, and Open would then
      // not move the file aside.
      error = sqlite3_errmsg(database);
      return ConnectResult::Unreadable;
    }
    if (code != SQLITE_OK) return fail(code);
  }

  code = Load();
  return code == SQLITE_DONE ? ConnectResult::Ready : fail(code);
}

int SqlitePreferences::Prepare(const char* sql, Statement& statement) {
  sqlite3_stmt* prepared = nullptr;
  int code = sqlite3_prepare_v3(database_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
  statement.reset(prepared);
  return code;
}

int SqlitePreferences::Load() {
  Statement select;
  int code = Prepare("SELECT key, type, value FROM preferences", select);
  if (code != SQLITE_OK) return code;
  // The loop leaves in `code` whatever ended it: SQLITE_DONE after the last row, or the error that
  // Connect reports.
  while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string_view key = ColumnText(select.get(), 0);
    std::string_view typeName = ColumnText(select.get(), 1);
    std::optional<PreferenceType> type = ParseType(typeName);
    if (!type) {
      LogError("Preferences: key " + Quoted(key) + " has the unknown type " + Quoted(typeName) +
               "; read as missing");
      // The skipped row stays in the file until a later Commit deletes everything or writes the
      // same key.
      continue;
    }
    PreferenceRecord record;
    record.key = key;
    record.type = *type;
    if (!ReadValue(select.get(), 2, record)) {
      LogError("Preferences: key " + Quoted(key) + " holds no valid " + std::string(typeName) +
               " value; read as missing");
      continue;
    }
    Restore(record);
  }
  return code;
}

bool SqlitePreferences::Run(sqlite3_stmt* statement, std::string& error) {
  bool done = sqlite3_step(statement) == SQLITE_DONE;
  // Described before the reset, while the connection's error is still that of the step. The reset
  // follows on failure too, since a statement that has been stepped cannot take new bindings until
  // then.
  if (!done) error = DescribeFailure(database_.get());
  sqlite3_reset(statement);
  return done;
}

bool SqlitePreferences::Commit(const PreferenceChanges& changes, std::string& error) {
  // BEGIN IMMEDIATE takes the write lock at once, so waiting for another writer happens here and
  // not halfway through the records.
  bool ok = Run(begin_.get(), error);
  // Deleting comes first, so that the records written in the same batch survive it.
  if (ok && changes.deleteAll) ok = Run(deleteAll_.get(), error);
  for (const PreferenceRecord& record : changes.written) {
    if (!ok) break;
    sqlite3_stmt* upsert = upsert_.get();
    BindText(upsert, 1, record.key);
    BindText(upsert, 2, kTypeNames[static_cast<std::size_t>(record.type)]);
    switch (record.type) {
      case PreferenceType::Int: sqlite3_bind_int(upsert, 3, record.intValue); break;
      // Widening a float to double is exact, so Load narrows it back to the same value.
      case PreferenceType::Float: sqlite3_bind_double(upsert, 3, record.floatValue); break;
      case PreferenceType::String: BindText(upsert, 3, record.stringValue); break;
    }
    ok = Run(upsert, error);
  }
  if (ok) ok = Run(commit_.get(), error);
  // SQLite rolls back by itself after some errors, and a failed BEGIN opens nothing; autocommit is
  // off just while a transaction is still open and needs the rollback.
  if (!ok && !sqlite3_get_autocommit(database_.get())) {
    // A separate string keeps the first failure's message in `error`.
    std::string ignored;
    Run(rollback_.get(), ignored);
  }
  return ok;
}

// `movedTo` must be empty on entry, as the search for a free name runs until it is set.
bool SqlitePreferences::MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code status;
  auto anyExists = [&](const std::string& base) {
    for (std::string_view suffix : kFileSuffixes) {
      // A number is taken if any file of its set exists: a lone ".corrupt-1-wal" leads to number
      // 2, so an older set is neither overwritten nor mixed with this one.
      if (fs::exists(base + std::string(suffix), status)) return true;
    }
    return false;
  };
  for (int number = 1; movedTo.empty(); ++number) {
    std::string candidate = path + ".corrupt-" + std::to_string(number);
    if (!anyExists(candidate)) movedTo = candidate;
  }
  for (std::string_view suffix : kFileSuffixes) {
    std::string from = path + std::string(suffix);
    // The database itself, first in the list, is renamed unchecked, so its absence is reported as
    // an error. Companion files are optional, but must move along so that none lies beside the new
    // store.
    if (!suffix.empty() && !fs::exists(from, status)) continue;
    fs::rename(from, movedTo + std::string(suffix), status);
    if (status) {
      error = "cannot rename " + Quoted(from) + ": " + status.message();
      return false;
    }
  }
  return true;
}

}  // namespace manifesto
