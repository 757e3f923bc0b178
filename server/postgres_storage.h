// Storage in PostgreSQL (JSONB rows), shared by several instances that hear each other's changes.
#pragma once

#include "server/storage.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace manifesto::server {

// The pool owns its idle connections through unique_ptrs, so the class cannot be copied, and the
// mutex, condition variable and atomic rule out moving it as well. Share it by reference or
// pointer.
class PostgresStorage final : public Storage {
 public:
  // Opens `connections` pooled connections; throws StorageError when the server cannot be reached.
  PostgresStorage(const std::string& conninfo, int connections);
  // Has to be defined where Connection is complete, because destroying idle_ deletes the
  // connections in it and this header only declares their type.
  ~PostgresStorage() override;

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
  void WatchOtherInstances(std::function<void(const std::string& node)> onChange) override;
  void StopWatching() override;

  class Connection;

 private:
  class Lease;
  Lease Take();
  // Takes the connection by value, so the caller must move it in and is left with an empty pointer
  // it can no longer use.
  void Give(std::unique_ptr<Connection> connection);
  void Listen(std::function<void(const std::string& node)> onChange);

  std::string conninfo_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> idle_;
  std::atomic<bool> stopping_{false};
  // Must be joined or detached before the object goes away: destroying a std::thread that is still
  // joinable ends the process through std::terminate.
  std::thread listener_;
};

}  // namespace manifesto::server
