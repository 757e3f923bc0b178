// The game's online service for a run, as `--server` chooses it: the same service started in-process
// on an ephemeral loopback port with SQLite in the data folder (embedded), a separate
// manifesto-server at an address, or none (off). It fills the engine's network services.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.h"

namespace manifesto {

namespace server {
class Service;
}

class OnlineServices {
 public:
  // `server` is the checked flag value; on failure `error` says why and the run goes on offline.
  OnlineServices(const std::string& server, const std::string& dataDir, std::string& error);
  ~OnlineServices();
  OnlineServices(const OnlineServices&) = delete;
  OnlineServices& operator=(const OnlineServices&) = delete;

  // Empty when the run has no service.
  const std::string& BaseUrl() const { return baseUrl_; }
  // Moves the HTTP client, database, game services and notifications into the engine's services.
  void Fill(EngineServices& services, const std::string& dataDir, bool headless);

 private:
  std::unique_ptr<server::Service> embedded_;
  std::string baseUrl_;
  std::string identity_;
};

// The file names the game keeps its account and its reminder schedule under, in the data folder.
inline constexpr const char* kOnlineAccountFile = "online-account.json";
inline constexpr const char* kEmbeddedStoreFile = "online-store.db";
inline constexpr const char* kReminderScheduleFile = "reminders.json";

}  // namespace manifesto
