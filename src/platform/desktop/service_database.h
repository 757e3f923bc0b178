// The realtime database on the game's own service: nodes under /db, an atomic increment, and a
// server-sent-events stream per listened node that resumes after the last event it saw.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/desktop/service_account.h"
#include "platform/realtime_database.h"

namespace manifesto {

class ServiceDatabase final : public RealtimeDatabase {
 public:
  explicit ServiceDatabase(std::shared_ptr<ServiceAccount> account);
  ~ServiceDatabase() override;

  std::optional<DatabaseUser> CurrentUser() const override;
  void SignInAnonymously(SignedIn done) override;
  // Reopens every listener whose stream has ended (the service went away and may be back).
  void GoOnline() override;

  void GetValue(const DatabasePath& path, ReadDone done) override;
  void SetRawJsonValue(const DatabasePath& path, std::string json, WriteDone done) override;
  void SetValue(const DatabasePath& path, std::int64_t value, WriteDone done) override;
  void Increment(const DatabasePath& path, std::int64_t by, WriteDone done) override;

  DatabaseListenerId ListenForChildChanges(const DatabasePath& path, ChildChanged changed) override;
  void StopListening(DatabaseListenerId id) override;

  // Listeners whose stream is open or opening.
  std::size_t OpenStreams() const;

 private:
  struct Listener;
  struct PendingWrite {
    HttpRequest request;
    WriteDone done;
  };
  // Writes to one record go out one after another, in the order made: two requests on two
  // connections may otherwise arrive the other way round, and an older whole record would win.
  void Write(const DatabasePath& path, HttpMethod method, const std::string& url, std::string body, WriteDone done);
  void SendNextWrite(const std::string& record);
  void Open(DatabaseListenerId id);
  void OnStreamData(DatabaseListenerId id, std::string_view chunk);
  void DispatchEvent(Listener& listener);

  std::shared_ptr<ServiceAccount> account_;
  std::unordered_map<DatabaseListenerId, std::unique_ptr<Listener>> listeners_;
  // By record ("branch/player"): the write under way comes first.
  std::unordered_map<std::string, std::deque<PendingWrite>> writes_;
  DatabaseListenerId nextListener_ = 1;
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};

}  // namespace manifesto
