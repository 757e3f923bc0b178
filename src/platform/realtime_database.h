// The hosted realtime JSON database the online store keeps the player's records in: an anonymous
// sign-in that authorises the connection, reads and writes of nodes, an atomic increment of a count,
// and a listener for the child changes of one node. Every callback runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace manifesto {

// Segments of a node's path ({"bonuses", playerId, "addMoney"}); each is escaped by the database.
using DatabasePath = std::vector<std::string>;

struct DatabaseUser {
  std::string userId;
  std::string displayName;
};

struct DatabaseSignIn {
  bool cancelled = false;
  std::string error;  // empty on success
  std::optional<DatabaseUser> user;
};

struct DatabaseRead {
  bool cancelled = false;
  std::string error;  // empty on success
  // The node's JSON text; none when the node does not exist.
  std::optional<std::string> json;
  bool Failed() const { return cancelled || !error.empty(); }
};

struct DatabaseWrite {
  std::string error;  // empty on success
  // The database never got the request (no connection), so making it again cannot count it twice.
  bool unreached = false;
  std::optional<std::int64_t> value;  // an increment's resulting value
  bool Failed() const { return !error.empty(); }
};

struct DatabaseChildChange {
  std::string error;  // a database error ends nothing but carries no change
  std::string key;
  std::string json;  // the child's value
  bool hasChildren = false;
};

using DatabaseListenerId = std::uint64_t;

class RealtimeDatabase {
 public:
  using SignedIn = std::function<void(DatabaseSignIn)>;
  using ReadDone = std::function<void(DatabaseRead)>;
  using WriteDone = std::function<void(DatabaseWrite)>;
  using ChildChanged = std::function<void(const DatabaseChildChange&)>;

  virtual ~RealtimeDatabase() = default;

  virtual std::optional<DatabaseUser> CurrentUser() const = 0;
  virtual void SignInAnonymously(SignedIn done) = 0;
  // Connects (again) and resumes the listeners after an interruption.
  virtual void GoOnline() = 0;

  virtual void GetValue(const DatabasePath& path, ReadDone done) = 0;
  // Replaces the node with the JSON text.
  virtual void SetRawJsonValue(const DatabasePath& path, std::string json, WriteDone done) = 0;
  virtual void SetValue(const DatabasePath& path, std::int64_t value, WriteDone done) = 0;
  // Adds to a count in one step on the database, so concurrent additions all count.
  virtual void Increment(const DatabasePath& path, std::int64_t by, WriteDone done) = 0;

  // Changes of the node's children, as they happen, until StopListening.
  virtual DatabaseListenerId ListenForChildChanges(const DatabasePath& path, ChildChanged changed) = 0;
  virtual void StopListening(DatabaseListenerId id) = 0;
};

}  // namespace manifesto
