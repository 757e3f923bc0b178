/*
 * Stores players, nodes with their events, and scores in PostgreSQL through a fixed pool of
 * connections. A method takes a Lease, runs prepared statements by name and gives the connection
 * back when the lease ends; database errors surface as StorageError. Mutate and SubmitScores use
 * transactions with row locks, so that events and rank counts stay in step with the values they
 * describe. A separate thread with its own connection listens for the notifications that Mutate
 * sends and passes the node names on.
 */
#include "server/postgres_storage.h"

#include "server/log.h"
#include "server/rank_counts.h"

#include <libpq-fe.h>
#include <nlohmann/json.hpp>
#include <poll.h>

#include <chrono>
#include <cstring>

namespace manifesto::server {
namespace {

// Used by Mutate to notify and by Listen to subscribe, so both sides must agree on it.
constexpr const char* kChannel = "manifesto_changes";

// Every statement the service runs; each connection prepares them all once. The neighbour queries repeat
// the score bound on its own so that the index range starts at the row instead of at an end of the board.
struct NamedSql {
  const char* name;
  const char* sql;
};
// The "hold" statements update a column to its own value on conflict: nothing changes, but the row
// is locked until the transaction ends and its content is returned. In hold_score, xmax = 0 tells
// a new row from an existing one. The casts are needed because parameters are sent as text without
// types. In counts_at, a level 0 cell whose key is the score counts as equal, and the other cells
// in the ranges count as higher.
constexpr NamedSql kStatements[] = {
    {"create_player", "INSERT INTO players(id, secret_hash, created) VALUES($1, $2, $3::bigint)"},
    {"secret_hash", "SELECT secret_hash FROM players WHERE id = $1"},
    {"read_node", "SELECT value::text FROM nodes WHERE branch = $1 AND player = $2"},
    // Creates the node if need be and holds it for the transaction, in one round trip.
    {"hold_node",
     "INSERT INTO nodes(branch, player, value, seq) VALUES($1, $2, NULL, 0) "
     "ON CONFLICT(branch, player) DO UPDATE SET seq = nodes.seq RETURNING value::text, seq"},
    // The new value, one event per change (a JSON array of {"key", "value"} after sequence number $3) and the
    // notification, in one round trip.
    {"write_node",
     "WITH added AS (INSERT INTO events(branch, player, seq, key, value, at) "
     "SELECT $1, $2, $3::bigint + c.n, c.change->>'key', c.change->>'value', $4::bigint "
     "FROM jsonb_array_elements($5::jsonb) WITH ORDINALITY AS c(change, n)), "
     "written AS (UPDATE nodes SET value = $6::jsonb, seq = $3::bigint + jsonb_array_length($5::jsonb) "
     "WHERE branch = $1 AND player = $2) "
     "SELECT pg_notify($7, $8)"},
    {"events_after",
     "SELECT seq, key, value FROM events WHERE branch = $1 AND player = $2 AND seq > $3::bigint ORDER BY seq "
     "LIMIT $4::int"},
    {"last_seq", "SELECT seq FROM nodes WHERE branch = $1 AND player = $2"},
    {"drop_events", "DELETE FROM events WHERE at < $1::bigint"},
    // Inserts a new entry, or holds the stored one against concurrent submissions and answers its score.
    {"hold_score",
     "INSERT INTO scores(board, period, player, score, name, at) VALUES($1, $2, $3, $4::bigint, $5, $6::bigint) "
     "ON CONFLICT(board, period, player) DO UPDATE SET score = scores.score RETURNING xmax = 0, score"},
    {"raise_score",
     "UPDATE scores SET score = $4::bigint, name = $5, at = $6::bigint WHERE board = $1 AND period = $2 AND player = $3"},
    {"move_ranks",
     "INSERT INTO rank_counts(board, period, level, key, count) "
     "SELECT $1, $2, d.level, d.key, d.delta FROM unnest($3::int[], $4::bigint[], $5::bigint[]) AS d(level, key, delta) "
     "ON CONFLICT(board, period, level, key) DO UPDATE SET count = rank_counts.count + excluded.count"},
    {"top",
     "SELECT board, period, player, score, name, at FROM scores WHERE board = $1 AND period = $2 "
     "ORDER BY score DESC, at, player LIMIT $3::int"},
    {"find", "SELECT board, period, player, score, name, at FROM scores WHERE board = $1 AND period = $2 AND player = $3"},
    // One index range per level, whatever the planner knows of the table: the aggregate keeps the lateral
    // subquery from being merged into a join.
    {"counts_at",
     "SELECT COALESCE(SUM(c.higher), 0), COALESCE(SUM(c.equal), 0) "
     "FROM unnest($4::int[], $5::bigint[], $6::bigint[]) AS b(level, low, high) CROSS JOIN LATERAL ("
     "SELECT SUM(r.count) FILTER (WHERE r.level > 0 OR r.key <> $3::bigint) AS higher, "
     "SUM(r.count) FILTER (WHERE r.level = 0 AND r.key = $3::bigint) AS equal FROM rank_counts r "
     "WHERE r.board = $1 AND r.period = $2 AND r.level = b.level AND r.key BETWEEN b.low AND b.high) AS c"},
    {"before",
     "SELECT board, period, player, score, name, at FROM scores WHERE board = $1 AND period = $2 AND "
     "score >= $3::bigint AND (score > $3::bigint OR (score = $3::bigint AND (at < $4::bigint OR (at = $4::bigint AND player < $5)))) "
     "ORDER BY score, at DESC, player DESC LIMIT $6::int"},
    {"after",
     "SELECT board, period, player, score, name, at FROM scores WHERE board = $1 AND period = $2 AND "
     "score <= $3::bigint AND (score < $3::bigint OR (score = $3::bigint AND (at > $4::bigint OR (at = $4::bigint AND player > $5)))) "
     "ORDER BY score DESC, at, player LIMIT $6::int"},
    {"drop_weeks", "DELETE FROM scores WHERE period LIKE 'week-%' AND period < $1"},
    {"drop_week_ranks", "DELETE FROM rank_counts WHERE period LIKE 'week-%' AND period < $1"},
};

// Instances starting together must not race on creating the tables, hence the advisory lock.
constexpr const char* kSchema = R"(
BEGIN;
SELECT pg_advisory_xact_lock(735102);
CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, created BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS nodes(branch TEXT NOT NULL, player TEXT NOT NULL, value JSONB, seq BIGINT NOT NULL,
  PRIMARY KEY(branch, player));
CREATE TABLE IF NOT EXISTS events(branch TEXT NOT NULL, player TEXT NOT NULL, seq BIGINT NOT NULL,
  key TEXT NOT NULL, value TEXT NOT NULL, at BIGINT NOT NULL, PRIMARY KEY(branch, player, seq));
CREATE INDEX IF NOT EXISTS events_at ON events(at);
CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, period TEXT NOT NULL, player TEXT NOT NULL,
  score BIGINT NOT NULL, name TEXT NOT NULL, at BIGINT NOT NULL, PRIMARY KEY(board, period, player));
CREATE INDEX IF NOT EXISTS scores_order ON scores(board, period, score DESC, at, player);
CREATE TABLE IF NOT EXISTS rank_counts(board TEXT NOT NULL, period TEXT NOT NULL, level INT NOT NULL,
  key BIGINT NOT NULL, count BIGINT NOT NULL, PRIMARY KEY(board, period, level, key));
-- Scores stored without their counts (an older database, a bulk load) are counted once here.
INSERT INTO rank_counts(board, period, level, key, count)
  SELECT board, period, level, score >> (8 * level), COUNT(*) FROM scores, generate_series(0, 7) AS level
  WHERE NOT EXISTS (SELECT 1 FROM rank_counts) GROUP BY 1, 2, 3, 4;
COMMIT;
)";

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// libpq's messages span lines; the log and the command line want one.
std::string Trimmed(const char* message) {
  std::string text;
  // A null message is read as an empty one.
  for (const char* c = message ? message : ""; *c; ++c) {
    const bool space = *c == '\n' || *c == '\t' || *c == ' ';
    if (space) {
      // A run of white space becomes one space, and leading space is dropped because the text is
      // still empty then.
      if (!text.empty() && text.back() != ' ') text += ' ';
    } else {
      text += *c;
    }
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

// Owns one libpq connection and turns failed calls into StorageError. Copying is forbidden because
// two owners would both finish it.
class PostgresStorage::Connection {
 public:
  explicit Connection(const std::string& conninfo) : connection_(PQconnectdb(conninfo.c_str())) {
    if (!connection_ || PQstatus(connection_) != CONNECTION_OK) {
      const std::string message = connection_ ? Trimmed(PQerrorMessage(connection_)) : "out of memory";
      // A failed attempt still leaves an object to free, and the destructor does not run when the
      // constructor throws. The message must be copied first, as it belongs to that object.
      PQfinish(connection_);
      throw StorageError("postgres: " + message);
    }
  }
  ~Connection() { PQfinish(connection_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Prepared statements live in the server's session, so a connection that was reset needs them
  // again. Their tables must exist by then.
  void Prepare() {
    for (const auto& statement : kStatements) {
      Check(Result(PQprepare(connection_, statement.name, statement.sql, 0, nullptr)));
    }
  }

  // Sends plain SQL, which may hold several statements, as the schema does.
  void Execute(const char* sql) { Check(Result(PQexec(connection_, sql))); }

  // Passes the parameters as text, in the order $1, $2 and so on. The pointers refer to the
  // caller's strings, which live until the call returns.
  Result Run(const char* name, std::initializer_list<std::string> parameters) {
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const auto& parameter : parameters) values.push_back(parameter.c_str());
    return Check(Result(PQexecPrepared(connection_, name, static_cast<int>(values.size()), values.data(), nullptr,
                                       nullptr, 0)));
  }

  // Asks libpq, not the server: a connection that dropped while idle still looks healthy until a
  // call on it fails.
  bool IsBroken() const { return PQstatus(connection_) != CONNECTION_OK; }
  PGconn* Raw() { return connection_; }

 private:
  // Passes good results through and throws for others. With no result at all, the reason can be
  // read only from the connection.
  Result Check(Result result) {
    const auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      throw StorageError("postgres: " + Trimmed(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(connection_)));
    }
    return result;
  }

  PGconn* connection_;
};

// A pooled connection, given back when the lease ends; a broken one is replaced on its next use.
class PostgresStorage::Lease {
 public:
  Lease(PostgresStorage& owner, std::unique_ptr<Connection> connection)
      : owner_(owner), connection_(std::move(connection)) {}
  // A lease that was moved from holds nothing and gives nothing back.
  ~Lease() {
    if (connection_) owner_.Give(std::move(connection_));
  }
  Lease(Lease&& other) noexcept : owner_(other.owner_), connection_(std::move(other.connection_)) {}
  Lease& operator=(Lease&&) = delete;
  Connection* operator->() { return connection_.get(); }

 private:
  PostgresStorage& owner_;
  std::unique_ptr<Connection> connection_;
};

// The first connection creates the tables before the statements that name them are prepared. Even
// a count of 0 opens this one connection.
PostgresStorage::PostgresStorage(const std::string& conninfo, int connections) : conninfo_(conninfo) {
  auto first = std::make_unique<Connection>(conninfo_);
  // Silences the notices for tables that already exist.
  first->Execute("SET client_min_messages = warning");
  first->Execute(kSchema);
  first->Prepare();
  idle_.push_back(std::move(first));
  for (int i = 1; i < connections; ++i) {
    auto connection = std::make_unique<Connection>(conninfo_);
    connection->Prepare();
    idle_.push_back(std::move(connection));
  }
}

PostgresStorage::~PostgresStorage() { StopWatching(); }

// The thread uses this object, so it must end before the members go. That can take one poll of 200
// ms, or the one-second pause after an error. A second call finds nothing to join.
void PostgresStorage::StopWatching() {
  stopping_ = true;
  if (listener_.joinable()) listener_.join();
}

// Waits without a time limit until a connection is idle. Code that already holds a lease should
// not take another: with a pool of one it would wait for itself.
PostgresStorage::Lease PostgresStorage::Take() {
  std::unique_lock lock(mutex_);
  available_.wait(lock, [&] { return !idle_.empty(); });
  auto connection = std::move(idle_.back());
  idle_.pop_back();
  // Reconnecting can be slow, so it happens without the lock and other threads can still use the
  // pool.
  lock.unlock();
  if (connection->IsBroken()) {
    PQreset(connection->Raw());
    if (connection->IsBroken()) {
      // Goes back even though it is broken, so that a later Take can try to reconnect it.
      Give(std::move(connection));
      throw StorageError("postgres: connection lost");
    }
    connection->Prepare();
  }
  return Lease(*this, std::move(connection));
}

void PostgresStorage::Give(std::unique_ptr<Connection> connection) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
  }
  // One connection came back, so one waiting thread is enough to wake.
  available_.notify_one();
}

// An id that already exists violates the primary key and ends in a StorageError.
void PostgresStorage::CreatePlayer(const std::string& playerId, const std::string& secretHash, std::int64_t now) {
  Take()->Run("create_player", {playerId, secretHash, std::to_string(now)});
}

std::optional<std::string> PostgresStorage::SecretHash(const std::string& playerId) {
  // The lease is a temporary and ends with this statement. The result is a separate object, so it
  // can be read after the connection is back in the pool.
  auto result = Take()->Run("secret_hash", {playerId});
  if (PQntuples(result.get()) == 0) return std::nullopt;
  return std::string(PQgetvalue(result.get(), 0, 0));
}

std::optional<std::string> PostgresStorage::ReadNode(const NodeKey& node) {
  auto result = Take()->Run("read_node", {node.branch, node.player});
  // A missing row and a row without a value both mean that nothing is stored.
  if (PQntuples(result.get()) == 0 || PQgetisnull(result.get(), 0, 0)) return std::nullopt;
  return std::string(PQgetvalue(result.get(), 0, 0));
}

// Reads the node, lets the mutator decide and writes the outcome in one transaction. The row lock
// makes writers of the same node take turns, so the mutator sees the latest value. It runs while
// the connection and lock are held, so it should be quick and not call this storage.
MutationPlan PostgresStorage::Mutate(const NodeKey& node, const Mutator& mutator, std::int64_t now) {
  auto connection = Take();
  connection->Execute("BEGIN");
  try {
    auto held = connection->Run("hold_node", {node.branch, node.player});
    std::optional<std::string> current;
    // Null here means that the node was just created or has no value yet.
    if (!PQgetisnull(held.get(), 0, 0)) current = std::string(PQgetvalue(held.get(), 0, 0));
    // Read under the lock, so two writers cannot give out the same event numbers.
    const std::string seq = PQgetvalue(held.get(), 0, 1);
    MutationPlan plan = mutator(current);
    if (plan.refusalStatus != 0) {
      // Also undoes the empty node that hold_node may have inserted.
      connection->Execute("ROLLBACK");
      return plan;
    }
    // The statement numbers the changes in array order: at sequence number 7, two changes become
    // events 8 and 9, and the node moves to 9.
    auto changes = nlohmann::json::array();
    for (const auto& change : plan.changes) changes.push_back({{"key", change.key}, {"value", change.value}});
    // The notification is delivered to every listening instance when the transaction commits, never before.
    connection->Run("write_node", {node.branch, node.player, seq, std::to_string(now), changes.dump(), plan.value,
                                   kChannel, node.Name()});
    connection->Execute("COMMIT");
    return plan;
  } catch (...) {
    // Sent without checking the result, so that a failed rollback does not hide the first error.
    PQclear(PQexec(connection->Raw(), "ROLLBACK"));
    throw;
  }
}

// Returns events in rising order, starting just after seq. A caller continues by passing the last
// number it received.
std::vector<ChildEvent> PostgresStorage::EventsAfter(const NodeKey& node, std::int64_t seq, int limit) {
  auto result = Take()->Run("events_after", {node.branch, node.player, std::to_string(seq), std::to_string(limit)});
  std::vector<ChildEvent> events;
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    events.push_back({std::stoll(PQgetvalue(result.get(), row, 0)), PQgetvalue(result.get(), row, 1),
                      PQgetvalue(result.get(), row, 2)});
  }
  return events;
}

std::int64_t PostgresStorage::LastSeq(const NodeKey& node) {
  auto result = Take()->Run("last_seq", {node.branch, node.player});
  // A node without a row stands at 0, which comes before its first event, number 1.
  return PQntuples(result.get()) == 0 ? 0 : std::stoll(PQgetvalue(result.get(), 0, 0));
}

// Node numbering goes on unchanged, because the last number is kept in the nodes table.
void PostgresStorage::DropEventsBefore(std::int64_t time) { Take()->Run("drop_events", {std::to_string(time)}); }

// Keeps the best score for each row and moves the rank counts with it. One transaction covers all
// the rows, so a failure leaves neither a score without its counts nor a board without the others.
void PostgresStorage::SubmitScores(const std::vector<ScoreRow>& rows) {
  auto connection = Take();
  connection->Execute("BEGIN");
  try {
    for (const ScoreRow& row : rows) {
      const std::string score = std::to_string(row.score), at = std::to_string(row.at);
      auto held = connection->Run("hold_score", {row.board, row.period, row.player, score, row.name, at});
      std::optional<std::int64_t> before;
      // The first column is "t" when this call inserted the row; otherwise the second holds the
      // stored score.
      if (std::strcmp(PQgetvalue(held.get(), 0, 0), "t") != 0) {
        before = std::stoll(PQgetvalue(held.get(), 0, 1));
        // An equal score changes nothing, so the entry keeps its earlier time and with it its
        // place among ties.
        if (*before >= row.score) continue;
        connection->Run("raise_score", {row.board, row.period, row.player, score, row.name, at});
      }
      // The schema files a score under eight levels, each dropping 8 more bits: 300 has key 300 at
      // level 0, key 1 at level 1 and key 0 above. Without a previous score there is no old entry
      // to take out.
      const auto deltas = ArraysOf(RankDeltas(before, row.score));
      connection->Run("move_ranks", {row.board, row.period, deltas.levels, deltas.first, deltas.second});
    }
    connection->Execute("COMMIT");
  } catch (...) {
    PQclear(PQexec(connection->Raw(), "ROLLBACK"));
    throw;
  }
}

namespace {

// Reads columns by position, so the select lists of top, find, before and after must keep the
// order board, period, player, score, name, at.
std::vector<ScoreRow> Rows(const PGresult* result) {
  std::vector<ScoreRow> rows;
  for (int row = 0; row < PQntuples(result); ++row) {
    rows.push_back({PQgetvalue(result, row, 0), PQgetvalue(result, row, 1), PQgetvalue(result, row, 2),
                    std::stoll(PQgetvalue(result, row, 3)), PQgetvalue(result, row, 4),
                    std::stoll(PQgetvalue(result, row, 5))});
  }
  return rows;
}

}  // namespace

std::vector<ScoreRow> PostgresStorage::Top(const std::string& board, const std::string& period, int limit) {
  // The temporary result lives until the end of the statement, by which time Rows has copied its
  // text.
  return Rows(Take()->Run("top", {board, period, std::to_string(limit)}).get());
}

std::optional<ScoreRow> PostgresStorage::Find(const std::string& board, const std::string& period,
                                              const std::string& player) {
  auto rows = Rows(Take()->Run("find", {board, period, player}).get());
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

// Adds up the counts in the ranges for this score instead of going through the score rows. The
// sums give one row even for an empty board, where both are 0.
ScoreCounts PostgresStorage::CountsAt(const std::string& board, const std::string& period, std::int64_t score) {
  const auto ranges = ArraysOf(RankRanges(score));
  auto result = Take()->Run("counts_at", {board, period, std::to_string(score), ranges.levels, ranges.first, ranges.second});
  return {std::stoll(PQgetvalue(result.get(), 0, 0)), std::stoll(PQgetvalue(result.get(), 0, 1))};
}

// Returns up to limit rows on one side, nearest first. Among equal scores the earlier time stands
// higher, then the smaller player id: beside a 50 at time 10, a 50 at time 9 is before and one at
// time 12 is after.
std::vector<ScoreRow> PostgresStorage::Neighbours(const ScoreRow& row, bool before, int limit) {
  return Rows(Take()
                  ->Run(before ? "before" : "after", {row.board, row.period, std::to_string(row.score),
                                                      std::to_string(row.at), row.player, std::to_string(limit)})
                  .get());
}

// Week names end in a date written year first, so comparing them as text follows the calendar. The
// all-time period does not match the pattern and stays.
void PostgresStorage::DropWeeksBefore(const std::string& week) {
  auto connection = Take();
  connection->Run("drop_weeks", {week});
  connection->Run("drop_week_ranks", {week});
}

// Call at most once: assigning over a thread that is still joinable ends the process. The callback
// runs on the new thread.
void PostgresStorage::WatchOtherInstances(std::function<void(const std::string& node)> onChange) {
  listener_ = std::thread([this, onChange = std::move(onChange)] { Listen(onChange); });
}

void PostgresStorage::Listen(std::function<void(const std::string& node)> onChange) {
  // Kept out of the pool because a subscription belongs to one session and this thread holds it
  // for as long as it runs.
  std::unique_ptr<Connection> connection;
  while (!stopping_) {
    try {
      // True on the first pass and after a loss. The new session must subscribe again, and
      // notifications sent in between are not delivered later.
      if (!connection || connection->IsBroken()) {
        connection = std::make_unique<Connection>(conninfo_);
        connection->Execute((std::string("LISTEN ") + kChannel).c_str());
      }
      pollfd descriptor{PQsocket(connection->Raw()), POLLIN, 0};
      // The 200 ms limit lets the loop look at stopping_ even when nothing arrives.
      if (poll(&descriptor, 1, 200) > 0) {
        PQconsumeInput(connection->Raw());
        // One read can bring several notifications, so the queue is emptied before waiting again.
        while (PGnotify* notification = PQnotifies(connection->Raw())) {
          // The payload is the name that Mutate sent with its write. This instance's own writes
          // come back here too.
          onChange(notification->extra);
          PQfreemem(notification);
        }
      }
    } catch (const StorageError& error) {
      LogLine(LogLevel::Error, "listen_failed", {{"error", error.what()}});
      connection.reset();
      // Keeps an unreachable server from turning the loop into a rapid series of attempts and log
      // lines.
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  }
}

}  // namespace manifesto::server
