// One run of the game's online side against a real service: an engine with the desktop's libcurl
// client, the service's database and game services, and the start-up scene's managers.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/my_game_manager.h"
#include "online/game_services_manager.h"
#include "online/online_data_manager.h"
#include "online/server_time_manager.h"
#include "platform/desktop/service_account.h"
#include "platform/engine.h"

#include <nlohmann/json.hpp>

namespace manifesto::testing {

// The game's settings with a reachability check every game second, so tests notice a service that
// comes and goes within a few hundred frames.
OnlineDataSettings TestOnlineSettings(const std::string& serviceUrl);

class OnlineClient {
 public:
  OnlineClient(const std::string& serviceUrl, const std::string& dataDir,
               OnlineDataSettings settings = {});
  ~OnlineClient();

  Engine& engine() { return *engine_; }
  OnlineDataManager& store() { return *OnlineDataManager::Instance(); }
  GameServicesManager& services() { return *GameServicesManager::Instance(); }
  MyGameManager& game() { return *MyGameManager::Instance(); }

  // Runs fixed frames (a millisecond of wall time apart, so the network keeps up) until `done`
  // holds; false when `limit` of wall time passed first.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));
  void RunFrames(int frames);
  // Signed in, listening, and both records read.
  bool RunUntilRecordsRead();

  // Every line logged in this run.
  const std::vector<std::string>& LogLines() const { return *log_; }
  bool Logged(const std::string& part) const;
  // The lines, one a line, for a failure's message.
  std::string LogText() const;

 private:
  std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
  std::unique_ptr<Engine> engine_;
};

std::string LoopbackUrl(std::uint16_t port);
// The account the client keeps in the data folder.
ServiceCredentials StoredAccount(const std::string& dataDir);
// What the service holds for the player, read with its own token: a record, or a board's
// around-me answer (its rank and score; empty when the player has none there).
nlohmann::json ReadRecord(std::uint16_t port, const std::string& dataDir, const std::string& branch);
nlohmann::json OwnEntry(std::uint16_t port, const std::string& dataDir, const std::string& board);
void WriteRecord(std::uint16_t port, const std::string& dataDir, const std::string& branch, const std::string& json);
// A 127.0.0.1 port that nothing listens on now.
std::uint16_t FreeLoopbackPort();

}  // namespace manifesto::testing
