/*
 * Keeps players, node values with their change events, and leaderboard scores in one SQLite file
 * through two connections, each with its own mutex. The writer takes the changes and the reader
 * the plain queries, so a lookup need not wait for a commit. Node changes go through a queue:
 * Mutate adds a write and sleeps, the committer thread applies the queue in one transaction, and
 * released writers wake each other. Scores, new players and clean-up are written on the caller's
 * thread. Statements are shared per connection, so its mutex is held from taking one to its last
 * read.
 */
#include "server/sqlite_storage.h"

#include "server/rank_counts.h"

#include <sqlite3.h>

#include <chrono>

namespace manifesto::server {

// A prepared statement, reset and cleared each time it is taken.
class SqliteStorage::Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK) {
      throw StorageError(std::string("sqlite: ") + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Makes the statement ready for new values: SQLite refuses to bind while a statement is still in
  // the middle of its rows. Parameters count from 1, and each Bind fills the next one, so the
  // order of the Bind calls must follow the numbering in the SQL.
  Statement& Start() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    next_ = 1;
    return *this;
  }
  Statement& Bind(const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string may go away
    // before the step.
    sqlite3_bind_text(statement_, next_++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(std::int64_t number) {
    sqlite3_bind_int64(statement_, next_++, number);
    return *this;
  }
  // True while there is a row to read.
  bool Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    // Copied before the reset, because later calls on the connection may overwrite SQLite's
    // message.
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(statement_);
    throw StorageError("sqlite: " + message);
  }
  void Run() {
    while (Step()) {
    }
  }
  bool IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
  std::string Text(int column) const {
    // The length is asked for after the text, since the conversion to text can change it, and it
    // keeps zero bytes inside the value. NULL comes out as an empty string; IsNull tells the two
    // apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
  }
  std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  int next_ = 1;
};

namespace {

// Runs at each opening, so each statement must do no harm when repeated. A node's seq is the
// number of its latest event. rank_counts holds, for eight levels, how many scores share the key
// score >> (8 * level): a score of 1000 counts under key 1000 at level 0, key 3 at level 1 and key
// 0 from level 2 up. The last statement fills the table only while it is empty. The scores_order
// index has the same order as the leaderboard queries.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, created INTEGER NOT NULL)
  WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS nodes(branch TEXT NOT NULL, player TEXT NOT NULL, value TEXT, seq INTEGER NOT NULL,
  PRIMARY KEY(branch, player)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS events(branch TEXT NOT NULL, player TEXT NOT NULL, seq INTEGER NOT NULL,
  key TEXT NOT NULL, value TEXT NOT NULL, at INTEGER NOT NULL, PRIMARY KEY(branch, player, seq)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS events_at ON events(at);
CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, period TEXT NOT NULL, player TEXT NOT NULL,
  score INTEGER NOT NULL, name TEXT NOT NULL, at INTEGER NOT NULL, PRIMARY KEY(board, period, player)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS scores_order ON scores(board, period, score DESC, at, player);
CREATE TABLE IF NOT EXISTS rank_counts(board TEXT NOT NULL, period TEXT NOT NULL, level INTEGER NOT NULL,
  key INTEGER NOT NULL, count INTEGER NOT NULL, PRIMARY KEY(board, period, level, key)) WITHOUT ROWID;
-- Scores stored without their counts (an older file, a bulk load) are counted once here.
INSERT INTO rank_counts(board, period, level, key, count)
  SELECT board, period, levels.column1, score >> (8 * levels.column1), COUNT(*)
  FROM scores, (VALUES (0), (1), (2), (3), (4), (5), (6), (7)) AS levels
  WHERE NOT EXISTS (SELECT 1 FROM rank_counts) GROUP BY 1, 2, 3, 4;
)";

// ReadRows picks the columns by position, so the order here and there must change together.
constexpr const char* kScoreColumns = "SELECT board, period, player, score, name, at FROM scores ";

}  // namespace

namespace {

sqlite3* Open(const std::string& path) {
  sqlite3* db = nullptr;
  // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use one at
  // the same time; the mutex beside each connection sees to that.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    // A failed open can still leave a handle that has to be closed; closing a null one does
    // nothing.
    sqlite3_close(db);
    throw StorageError("cannot open " + path + ": " + message);
  }
  // Waits up to five seconds for a lock held by another connection instead of failing at once.
  sqlite3_busy_timeout(db, 5000);
  return db;
}

}  // namespace

SqliteStorage::SqliteStorage(const std::string& path) {
  writer_.db = Open(path);
  // NORMAL in WAL mode: a committed write survives a killed process; a power cut may lose the last ones.
  // The committer copies the log into the file itself, seldom and in large steps: a checkpoint's disk syncs
  // stall the log's writes while they run, and checkpoints on a thread beside the writer made it slower.
  Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=20000;");
  // The tables must exist before the reader prepares its first query and before the committer
  // starts.
  Execute(kSchema);
  reader_.db = Open(path);
  committer_ = std::thread([this] { Commit(); });
}

SqliteStorage::~SqliteStorage() {
  {
    std::lock_guard lock(queueMutex_);
    // Set under the lock, so the committer cannot miss it between testing its condition and going
    // to sleep. It still commits what is queued before it ends, and the join waits for that.
    closing_ = true;
  }
  queueWake_.notify_all();
  committer_.join();
}

SqliteStorage::Connection::~Connection() {
  // The statements go first, since sqlite3_close refuses to close a connection that still has
  // some.
  statements.clear();
  sqlite3_close(db);
}

void SqliteStorage::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(writer_.db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(writer_.db);
    sqlite3_free(error);
    throw StorageError("sqlite: " + message);
  }
}

// Prepares a statement on first use and keeps it for the life of the connection. The caller must
// hold the connection's mutex, and taking the same SQL again restarts it, so an earlier reading of
// it must be finished.
SqliteStorage::Statement& SqliteStorage::Connection::Prepared(const char* sql) {
  for (auto& [text, statement] : statements) {
    if (text == sql) return statement->Start();
  }
  statements.emplace_back(sql, std::make_unique<Statement>(db, sql));
  return statements.back().second->Start();
}

void SqliteStorage::CreatePlayer(const std::string& playerId, const std::string& secretHash, std::int64_t now) {
  std::lock_guard lock(writer_.mutex);
  // An id that exists already breaks the primary key, and Step throws StorageError.
  writer_.Prepared("INSERT INTO players(id, secret_hash, created) VALUES(?, ?, ?)")
      .Bind(playerId).Bind(secretHash).Bind(now).Run();
}

std::optional<std::string> SqliteStorage::SecretHash(const std::string& playerId) {
  std::lock_guard lock(reader_.mutex);
  auto& statement = reader_.Prepared("SELECT secret_hash FROM players WHERE id = ?").Bind(playerId);
  if (!statement.Step()) return std::nullopt;
  auto hash = statement.Text(0);
  // One row was read but the end was not reached. Without the reset the read transaction would
  // stay open, later reads would see the same old state, and a checkpoint could not get past it.
  statement.Start();
  return hash;
}

std::optional<std::string> SqliteStorage::ReadNode(const NodeKey& node) {
  std::lock_guard lock(reader_.mutex);
  auto& statement =
      reader_.Prepared("SELECT value FROM nodes WHERE branch = ? AND player = ?").Bind(node.branch).Bind(node.player);
  if (!statement.Step() || statement.IsNull(0)) return std::nullopt;
  auto value = statement.Text(0);
  statement.Start();
  return value;
}

// Writers queue their writes for the committer thread, which commits everything queued meanwhile in one
// transaction: one commit per batch instead of one per write, and no hand-over between writers in between.
// Each writer waits until its batch is committed.
MutationPlan SqliteStorage::Mutate(const NodeKey& node, const Mutator& mutator, std::int64_t now) {
  // Lives on this thread's stack while the committer works through a pointer to it, so this method
  // must not return before the write is released. The mutator is called on the committer thread
  // with the writer's mutex held: if it called Mutate or CreatePlayer, it would wait for itself.
  PendingWrite write{&node, &mutator, now};
  std::unique_lock queueLock(queueMutex_);
  // The committer may have ended already, and a write queued now would wait for ever.
  if (closing_) throw StorageError("sqlite: the storage is closing");
  pending_.push_back(&write);
  // Only the first write of a batch has to wake the committer; later ones join a queue it has yet
  // to take.
  if (pending_.size() == 1) queueWake_.notify_one();
  write.wake.wait(queueLock, [&] { return write.released; });
  // The woken wake two more each, so the committer wakes one thread per batch, not all of them.
  for (PendingWrite* next : write.next) Release(next);
  queueLock.unlock();
  // The failure happened on the committer thread and is thrown here, in the thread that asked for
  // the write.
  if (write.error) std::rethrow_exception(write.error);
  return std::move(write.plan);
}

// Call it with queueMutex_ held. A null write is the missing child of a writer near the end of the
// batch.
void SqliteStorage::Release(PendingWrite* write) {
  if (!write) return;
  // Notified under the lock, so that the writer cannot return and drop its write before.
  write->released = true;
  write->wake.notify_one();
}

void SqliteStorage::Commit() {
  std::vector<PendingWrite*> batch;
  std::unique_lock queueLock(queueMutex_);
  while (true) {
    queueWake_.wait(queueLock, [this] { return closing_ || !pending_.empty(); });
    // The wait ended with nothing queued, so the storage is closing; queued writes would have been
    // committed first.
    if (pending_.empty()) return;
    batch.clear();
    // Takes the whole queue and leaves an empty one, so writes that arrive during the commit form
    // the next batch.
    batch.swap(pending_);
    queueLock.unlock();
    CommitBatch(batch);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      for (std::size_t child = 0; child < 2; ++child) {
        // Lays the batch out as a binary tree. With five writes, 0 wakes 1 and 2, 1 wakes 3 and 4,
        // and the children of 2 would be 5 and 6, beyond the end, so they are null. The links are
        // set before the first release, while the writers still sleep.
        const std::size_t index = 2 * i + 1 + child;
        batch[i]->next[child] = index < batch.size() ? batch[index] : nullptr;
      }
    }
    queueLock.lock();
    // From here on writers return and their writes disappear, so the pointers left in batch must
    // not be followed.
    Release(batch.front());
  }
}

// The batch succeeds or fails as one: an exception from a single write, its mutator included,
// undoes the others, and each writer gets the same error.
void SqliteStorage::CommitBatch(const std::vector<PendingWrite*>& batch) {
  std::lock_guard lock(writer_.mutex);
  try {
    // IMMEDIATE takes the write lock at the start, where the busy timeout applies, rather than at
    // the first insert after a read.
    writer_.Prepared("BEGIN IMMEDIATE").Run();
    for (PendingWrite* write : batch) write->plan = ApplyInTransaction(*write->node, *write->mutator, write->now);
    writer_.Prepared("COMMIT").Run();
  } catch (...) {
    // Run directly and its result ignored: when BEGIN itself failed there is nothing to roll back,
    // and a throw here would leave the writers waiting.
    sqlite3_exec(writer_.db, "ROLLBACK", nullptr, nullptr, nullptr);
    for (PendingWrite* write : batch) write->error = std::current_exception();
  }
}

// Reads through the writer's connection, so a second write to the same node in a batch sees the
// value and seq of the first, though neither is committed yet.
MutationPlan SqliteStorage::ApplyInTransaction(const NodeKey& node, const Mutator& mutator, std::int64_t now) {
  std::optional<std::string> current;
  std::int64_t seq = 0;
  auto& select =
      writer_.Prepared("SELECT value, seq FROM nodes WHERE branch = ? AND player = ?").Bind(node.branch).Bind(node.player);
  if (select.Step()) {
    if (!select.IsNull(0)) current = select.Text(0);
    seq = select.Integer(1);
  }
  // Ends the read before the mutator runs, so no half-read statement is left if it throws.
  select.Start();
  MutationPlan plan = mutator(current);
  // A refusal writes nothing, so the other writes of its batch are unaffected.
  if (plan.refusalStatus != 0) return plan;
  // Each change becomes one event with the next number: from seq 7, three changes get 8, 9 and 10,
  // and the node then stores 10. A plan without changes still writes its value and keeps the seq.
  for (const auto& change : plan.changes) {
    writer_.Prepared("INSERT INTO events(branch, player, seq, key, value, at) VALUES(?, ?, ?, ?, ?, ?)")
        .Bind(node.branch).Bind(node.player).Bind(++seq).Bind(change.key).Bind(change.value).Bind(now).Run();
  }
  writer_.Prepared("INSERT INTO nodes(branch, player, value, seq) VALUES(?, ?, ?, ?) "
                   "ON CONFLICT(branch, player) DO UPDATE SET value = excluded.value, seq = excluded.seq")
      .Bind(node.branch).Bind(node.player).Bind(plan.value).Bind(seq).Run();
  return plan;
}

// Returns the events after seq, oldest first and without seq itself. A full result of limit events
// may have more behind it; the last seq returned is where to go on.
std::vector<ChildEvent> SqliteStorage::EventsAfter(const NodeKey& node, std::int64_t seq, int limit) {
  std::lock_guard lock(reader_.mutex);
  auto& statement = reader_.Prepared("SELECT seq, key, value FROM events WHERE branch = ? AND player = ? AND seq > ? "
                                     "ORDER BY seq LIMIT ?")
                        .Bind(node.branch).Bind(node.player).Bind(seq).Bind(static_cast<std::int64_t>(limit));
  std::vector<ChildEvent> events;
  while (statement.Step()) events.push_back({statement.Integer(0), statement.Text(1), statement.Text(2)});
  return events;
}

std::int64_t SqliteStorage::LastSeq(const NodeKey& node) {
  std::lock_guard lock(reader_.mutex);
  auto& statement =
      reader_.Prepared("SELECT seq FROM nodes WHERE branch = ? AND player = ?").Bind(node.branch).Bind(node.player);
  // Taken from the node and not from its events, because old events are deleted while the node's
  // number stays. A node not yet written gives 0, and its first event is number 1.
  const std::int64_t seq = statement.Step() ? statement.Integer(0) : 0;
  statement.Start();
  return seq;
}

void SqliteStorage::DropEventsBefore(std::int64_t time) {
  std::lock_guard lock(writer_.mutex);
  writer_.Prepared("DELETE FROM events WHERE at < ?").Bind(time).Run();
}

// Keeps the best score per board, period and player. The rows share one transaction, so a failure
// stores none of them, and the scores and their counts change together.
void SqliteStorage::SubmitScores(const std::vector<ScoreRow>& rows) {
  std::lock_guard lock(writer_.mutex);
  try {
    writer_.Prepared("BEGIN IMMEDIATE").Run();
    for (const ScoreRow& row : rows) {
      auto& select = writer_.Prepared("SELECT score FROM scores WHERE board = ? AND period = ? AND player = ?")
                         .Bind(row.board).Bind(row.period).Bind(row.player);
      std::optional<std::int64_t> before;
      if (select.Step()) before = select.Integer(0);
      select.Start();
      // An equal score is skipped too, so the player keeps the earlier time, which ranks higher
      // among ties. A repeated player within rows is compared with the row just written.
      if (before && *before >= row.score) continue;
      writer_.Prepared("INSERT INTO scores(board, period, player, score, name, at) VALUES(?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT(board, period, player) DO UPDATE SET score = excluded.score, name = excluded.name, "
                       "at = excluded.at")
          .Bind(row.board).Bind(row.period).Bind(row.player).Bind(row.score).Bind(row.name).Bind(row.at).Run();
      // The old score is passed along so that the counts can follow a move from one score to
      // another; excluded.count is the delta and is added to the stored count.
      for (const auto& delta : RankDeltas(before, row.score)) {
        writer_.Prepared("INSERT INTO rank_counts(board, period, level, key, count) VALUES(?, ?, ?, ?, ?) "
                         "ON CONFLICT(board, period, level, key) DO UPDATE SET count = count + excluded.count")
            .Bind(row.board).Bind(row.period).Bind(static_cast<std::int64_t>(delta.level)).Bind(delta.key)
            .Bind(delta.delta).Run();
      }
    }
    writer_.Prepared("COMMIT").Run();
  } catch (...) {
    sqlite3_exec(writer_.db, "ROLLBACK", nullptr, nullptr, nullptr);
    // Passes the first error on, after the rollback has released the write lock.
    throw;
  }
}

namespace {

template <typename StatementType>
std::vector<ScoreRow> ReadRows(StatementType& statement) {
  std::vector<ScoreRow> rows;
  // Reading to the end also finishes the statement, so the callers need no reset.
  while (statement.Step()) {
    rows.push_back({statement.Text(0), statement.Text(1), statement.Text(2), statement.Integer(3), statement.Text(4),
                    statement.Integer(5)});
  }
  return rows;
}

}  // namespace

std::vector<ScoreRow> SqliteStorage::Top(const std::string& board, const std::string& period, int limit) {
  std::lock_guard lock(reader_.mutex);
  // Built once and kept, as the text needs no change between calls. Ties go to the earlier time,
  // then to the smaller player id.
  static const std::string sql =
      std::string(kScoreColumns) + "WHERE board = ? AND period = ? ORDER BY score DESC, at, player LIMIT ?";
  return ReadRows(reader_.Prepared(sql.c_str()).Bind(board).Bind(period).Bind(static_cast<std::int64_t>(limit)));
}

std::optional<ScoreRow> SqliteStorage::Find(const std::string& board, const std::string& period,
                                            const std::string& player) {
  std::lock_guard lock(reader_.mutex);
  static const std::string sql = std::string(kScoreColumns) + "WHERE board = ? AND period = ? AND player = ?";
  auto rows = ReadRows(reader_.Prepared(sql.c_str()).Bind(board).Bind(period).Bind(player));
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

// Adds up stored counts instead of scanning scores. Key 3 at level 1 stands for the scores 768 to
// 1023, so a wide range needs few rows. The first column is 1 only for the exact score at level 0,
// which goes to equal; the rest goes to higher. A range without rows yields no group and adds
// nothing.
ScoreCounts SqliteStorage::CountsAt(const std::string& board, const std::string& period, std::int64_t score) {
  std::lock_guard lock(reader_.mutex);
  ScoreCounts counts;
  for (const auto& range : RankRanges(score)) {
    auto& statement =
        reader_.Prepared("SELECT level = 0 AND key = ?5, SUM(count) FROM rank_counts "
                         "WHERE board = ?1 AND period = ?2 AND level = ?3 AND key BETWEEN ?4 AND ?6 GROUP BY 1");
    // Bound in the order of the numbers ?1 to ?6, which is not the order in which they appear in
    // the SQL.
    statement.Bind(board).Bind(period).Bind(static_cast<std::int64_t>(range.level)).Bind(range.low).Bind(score)
        .Bind(range.high);
    while (statement.Step()) (statement.Integer(0) ? counts.equal : counts.higher) += statement.Integer(1);
  }
  return counts;
}

// Returns the rows next to the given one in leaderboard order, nearest first and without the row
// itself. For a score of 50 at time 10, the rows before it have a higher score, or 50 at an
// earlier time, or 50 at time 10 with a smaller player id. The before query sorts backwards, so
// its caller gets the rows in reverse of the board.
std::vector<ScoreRow> SqliteStorage::Neighbours(const ScoreRow& row, bool before, int limit) {
  std::lock_guard lock(reader_.mutex);
  static const std::string beforeSql =
      std::string(kScoreColumns) +
      "WHERE board = ?1 AND period = ?2 AND score >= ?3 AND (score > ?3 OR (score = ?3 AND (at < ?4 OR (at = ?4 AND player < ?5)))) "
      "ORDER BY score, at DESC, player DESC LIMIT ?6";
  // The outer score <= ?3 repeats what the OR implies, but gives the index a plain bound to start
  // from.
  static const std::string afterSql =
      std::string(kScoreColumns) +
      "WHERE board = ?1 AND period = ?2 AND score <= ?3 AND (score < ?3 OR (score = ?3 AND (at > ?4 OR (at = ?4 AND player > ?5)))) "
      "ORDER BY score DESC, at, player LIMIT ?6";
  auto& statement = reader_.Prepared(before ? beforeSql.c_str() : afterSql.c_str());
  statement.Bind(row.board).Bind(row.period).Bind(row.score).Bind(row.at).Bind(row.player).Bind(static_cast<std::int64_t>(limit));
  return ReadRows(statement);
}

// Periods are compared as text, so the week names must sort in order of time. Periods without the
// "week-" prefix stay, and so does the given week itself. The same test cuts both tables, so the
// counts go with their scores.
void SqliteStorage::DropWeeksBefore(const std::string& week) {
  std::lock_guard lock(writer_.mutex);
  writer_.Prepared("DELETE FROM scores WHERE period LIKE 'week-%' AND period < ?").Bind(week).Run();
  writer_.Prepared("DELETE FROM rank_counts WHERE period LIKE 'week-%' AND period < ?").Bind(week).Run();
}

}  // namespace manifesto::server
