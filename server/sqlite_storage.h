// Storage in one SQLite file in write-ahead-log mode, for a single instance.
#pragma once

#include "server/storage.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace manifesto::server {

class SqliteStorage final : public Storage {
 public:
  // Throws StorageError when the file cannot be opened or set up.
  explicit SqliteStorage(const std::string& path);
  ~SqliteStorage() override;

  void CreatePlayer(const std::string& playerId, const std::string& secretHash, std::int64_t now) override;
  std::optional<std::string> SecretHash(const std::string& playerId) override;
  std::optional<std::string> ReadNode(const NodeKey& node) override;
  MutationPlan Mutate(const NodeKey& node, const Mutator& mutator, std::int64_t now) override;
  std::vector<ChildEvent> EventsAfter(const NodeKey& node, std::int64_t seq, int limit) override;
  std::int64_t LastSeq(const NodeKey& node) override;
  void DropEventsBefore(std::int64_t time) override;
  void SubmitScores(const std::vector<ScoreRow>& rows) override;
  std::vector<ScoreRow> Top(const std::string& board, const std::string& period, int limit) override;
  std::optional<ScoreRow> Find(const std::string& board, const std::string& period,
                               const std::string& player) override;
  ScoreCounts CountsAt(const std::string& board, const std::string& period, std::int64_t score) override;
  std::vector<ScoreRow> Neighbours(const ScoreRow& row, bool before, int limit) override;
  void DropWeeksBefore(const std::string& week) override;
  // One instance owns the file, so there is nobody else to hear from.
  void WatchOtherInstances(std::function<void(const std::string& node)>) override {}
  void StopWatching() override {}

 private:
  class Statement;
  // One connection with its prepared statements; used under its lock.
  struct Connection {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::vector<std::pair<const char*, std::unique_ptr<Statement>>> statements;
    Statement& Prepared(const char* sql);
    ~Connection();
  };
  struct PendingWrite {
    const NodeKey* node;
    const Mutator* mutator;
    std::int64_t now;
    MutationPlan plan{};
    std::exception_ptr error{};
    // Set once the batch is committed and this writer's turn to be woken has come; then it wakes `next`.
    bool released = false;
    PendingWrite* next[2] = {nullptr, nullptr};
    std::condition_variable wake{};
  };
  void Execute(const char* sql);
  void Commit();
  void CommitBatch(const std::vector<PendingWrite*>& batch);
  MutationPlan ApplyInTransaction(const NodeKey& node, const Mutator& mutator, std::int64_t now);
  // Under queueMutex_.
  static void Release(PendingWrite* write);

  std::mutex queueMutex_;
  std::condition_variable queueWake_;
  std::vector<PendingWrite*> pending_;
  bool closing_ = false;
  std::thread committer_;

  Connection writer_;
  // Reads go through their own connection, so they never wait for a commit under way.
  Connection reader_;
};

}  // namespace manifesto::server
