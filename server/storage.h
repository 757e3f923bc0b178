// The one interface over the service's databases: players, record nodes with their change log, and scores.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace manifesto::server {

// The storage could not be reached or answered with an error; the request gets a 503.
struct StorageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct NodeKey {
  std::string branch;
  std::string player;

  // The name change notifications carry across instances.
  std::string Name() const { return branch + "/" + player; }
};

// One change of one child of a node; `seq` counts the node's changes from 1.
struct ChildEvent {
  std::int64_t seq = 0;
  std::string key;
  std::string value;  // JSON text
};

struct ChildChange {
  std::string key;
  std::string value;  // JSON text
};

// What a mutation decides, given the node's current value: a refusal or the new value and its changes.
struct MutationPlan {
  int refusalStatus = 0;  // 0: apply
  std::string refusalMessage;
  std::string value;  // JSON text of the whole new record
  std::vector<ChildChange> changes;
  std::string reply;  // JSON text answered to the writer
};
using Mutator = std::function<MutationPlan(const std::optional<std::string>& current)>;

struct ScoreRow {
  std::string board;
  std::string period;
  std::string player;
  std::int64_t score = 0;
  std::string name;
  std::int64_t at = 0;  // Unix seconds of the submission that set the score
};

struct ScoreCounts {
  std::int64_t higher = 0;
  std::int64_t equal = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;

  virtual void CreatePlayer(const std::string& playerId, const std::string& secretHash, std::int64_t now) = 0;
  virtual std::optional<std::string> SecretHash(const std::string& playerId) = 0;

  // Nothing when the node was never written.
  virtual std::optional<std::string> ReadNode(const NodeKey& node) = 0;
  // Runs the mutator inside one transaction that holds the node; the plan is stored with its events.
  virtual MutationPlan Mutate(const NodeKey& node, const Mutator& mutator, std::int64_t now) = 0;
  virtual std::vector<ChildEvent> EventsAfter(const NodeKey& node, std::int64_t seq, int limit) = 0;
  virtual std::int64_t LastSeq(const NodeKey& node) = 0;
  virtual void DropEventsBefore(std::int64_t time) = 0;

  // Keeps the higher of the stored and the new score of each row's player on its board and period, with the
  // board's rank counts, in one transaction.
  virtual void SubmitScores(const std::vector<ScoreRow>& rows) = 0;
  // Rows in board order: score high to low, then earlier submission, then player id.
  virtual std::vector<ScoreRow> Top(const std::string& board, const std::string& period, int limit) = 0;
  virtual std::optional<ScoreRow> Find(const std::string& board, const std::string& period,
                                       const std::string& player) = 0;
  // From the board's rank counts, without reading its rows.
  virtual ScoreCounts CountsAt(const std::string& board, const std::string& period, std::int64_t score) = 0;
  // Up to `limit` rows just before (`before`) or just after the row in board order, nearest first.
  virtual std::vector<ScoreRow> Neighbours(const ScoreRow& row, bool before, int limit) = 0;
  // Weekly periods are named "week-YYYY-MM-DD" after their Monday, so they sort by time.
  virtual void DropWeeksBefore(const std::string& week) = 0;

  // Called, from any thread, with `NodeKey::Name()` of nodes that other instances changed.
  virtual void WatchOtherInstances(std::function<void(const std::string& node)> onChange) = 0;
  // After it returns the callback is not called any more.
  virtual void StopWatching() = 0;
};

}  // namespace manifesto::server
