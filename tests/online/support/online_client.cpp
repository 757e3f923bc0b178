/*
 * Builds a whole client around a service URL and a data folder, then drives it by hand. The
 * constructor wires the HTTP client, one shared account and the service back ends into an engine,
 * and loads a start-up scene that creates the managers. Nothing advances until a caller runs
 * frames, each followed by a short sleep. The free functions work beside the engine: they read the
 * account file from the same data folder and talk to the service directly, so a test can compare
 * what the client believes with what the service holds.
 */
#include "online/support/online_client.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/desktop/curl_http_client.h"
#include "platform/desktop/service_database.h"
#include "platform/desktop/service_game_services.h"
#include "platform/local_notifications.h"
#include "platform/log.h"
#include "server/support/http_client.h"
#include "support/test_engine.h"

namespace manifesto::testing {

namespace {
// Both the constructor and StoredAccount use this key, so the helpers find the credentials that
// the engine's account was opened with.
constexpr const char* kIdentity = "test";
}

OnlineDataSettings TestOnlineSettings(const std::string& serviceUrl) {
  OnlineDataSettings settings;
  settings.connectionTimeOut = 1;
  settings.reachabilityUrl = serviceUrl + "/health";
  return settings;
}

std::string LoopbackUrl(std::uint16_t port) { return "http://127.0.0.1:" + std::to_string(port); }

OnlineClient::OnlineClient(const std::string& serviceUrl, const std::string& dataDir, OnlineDataSettings settings) {
  // An empty URL means that no settings were given. The whole struct is replaced, so other fields
  // set by a caller without a URL are dropped too.
  if (settings.reachabilityUrl.empty()) settings = TestOnlineSettings(serviceUrl);
  EngineServices services;
  auto http = std::make_unique<CurlHttpClient>();
  // The account is built from the client itself, so this must come before the client's pointer is
  // moved into the services below.
  auto account = std::make_shared<ServiceAccount>(*http, serviceUrl, kIdentity, dataDir + "/online-account.json");
  services.database = std::make_unique<ServiceDatabase>(account);
  services.gameServices = std::make_unique<ServiceGameServices>(account);
  services.http = std::move(http);
  engine_ = std::make_unique<Engine>(TestEngineOptions(), std::move(services));
  engine_->log().SetEchoToStderr(false);
  // The sink holds its own share of the line list, so the list lasts as long as either the sink or
  // this object needs it.
  engine_->log().AddSink([log = log_](LogLevel, std::string_view line) { log->emplace_back(line); });
  // The URL and settings are captured by value because the scene can be built after the
  // constructor's arguments are gone.
  engine_->scenes().Register(kStartupScene, [serviceUrl, settings](SceneBuild& build) {
    MyGameManager& game = build.Create<MyGameManager>();
    for (int type = 0; type < kIdeologyCount; ++type) {
      IdeologyItem item;
      item.ideologyType = static_cast<IdeologyType>(type);
      game.ideologyItems.push_back(item);
    }
    for (auto type : {BonusItem::BonusType::MaximumPropaganda, BonusItem::BonusType::MaximumAppeal,
                      BonusItem::BonusType::StopReaction, BonusItem::BonusType::AddMoney}) {
      BonusItem item;
      item.type = type;
      item.name = std::string(BonusKey(type));
      game.bonusItems.push_back(item);
    }
    build.Create<OnlineDataManager>(settings);
    build.Create<ServerTimeManager>(serviceUrl + "/api/timezone/Europe/Moscow");
    GameServicesSettings signIn;
    signIn.waitAuthDelay = 1;
    build.Create<GameServicesManager>(signIn);
  });
  engine_->scenes().Register(kMenuScene, [](SceneBuild&) {});
  engine_->scenes().LoadScene(kStartupScene);
}

OnlineClient::~OnlineClient() = default;

bool OnlineClient::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // Checked after the condition, so a condition that already holds succeeds without running a
    // frame, whatever the limit.
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine_->RunFrame(Clock::kFixedStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void OnlineClient::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine_->RunFrame(Clock::kFixedStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool OnlineClient::RunUntilRecordsRead() {
  return RunUntil([this] {
    OnlineDataManager* store = OnlineDataManager::Instance();
    // The instance is tested first, since the store exists only once the start-up scene has
    // created it.
    return store && store->bonusesData() && store->userScoresData();
  });
}

bool OnlineClient::Logged(const std::string& part) const {
  for (const std::string& line : *log_) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

std::string OnlineClient::LogText() const {
  std::string text;
  for (const std::string& line : *log_) text += line + "\n";
  return text;
}

ServiceCredentials StoredAccount(const std::string& dataDir) {
  for (auto& [identity, credentials] : ReadCredentialsFile(dataDir + "/online-account.json")) {
    if (identity == kIdentity) return credentials;
  }
  // Without an entry for the identity the caller gets default credentials, not an error.
  return {};
}

nlohmann::json ReadRecord(std::uint16_t port, const std::string& dataDir, const std::string& branch) {
  const ServiceCredentials account = StoredAccount(dataDir);
  server::testing::HttpClient client(port);
  const auto reply = client.Send("GET", "/db/" + branch + "/" + account.playerId, "", account.token);
  // With exceptions turned off, a body that is not JSON comes back as a discarded value instead of
  // throwing.
  return nlohmann::json::parse(reply.body, nullptr, false);
}

nlohmann::json OwnEntry(std::uint16_t port, const std::string& dataDir, const std::string& board) {
  const ServiceCredentials account = StoredAccount(dataDir);
  server::testing::HttpClient client(port);
  const auto reply = client.Send("GET", "/api/leaderboard/" + board + "/around-me?count=0", "", account.token);
  // Another status becomes an empty object, so an error body is not mistaken for an entry.
  if (reply.status != 200) return nlohmann::json::object();
  return nlohmann::json::parse(reply.body, nullptr, false);
}

// Goes straight to the service under the stored account; the running engine takes no part and has
// to learn of the change by itself.
void WriteRecord(std::uint16_t port, const std::string& dataDir, const std::string& branch, const std::string& json) {
  const ServiceCredentials account = StoredAccount(dataDir);
  server::testing::HttpClient client(port);
  client.Send("PUT", "/db/" + branch + "/" + account.playerId, json, account.token);
}

std::uint16_t FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reports in network byte order.
  address.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

}  // namespace manifesto::testing
