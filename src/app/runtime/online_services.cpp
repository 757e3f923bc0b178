/*
 * Chooses where the online features connect and builds the clients for them. The constructor
 * settles on a base URL and an identity, starting an in-process service when asked, and Fill then
 * creates the clients from them. An empty base URL means offline: Fill still provides
 * notifications but no network services.
 */
#include "app/runtime/online_services.h"

#include <cstdlib>
#include <ctime>

#include "platform/desktop/curl_http_client.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/service_account.h"
#include "platform/desktop/service_database.h"
#include "platform/desktop/service_game_services.h"
#include "platform/log.h"
#include "server/service.h"

namespace manifesto {

OnlineServices::OnlineServices(const std::string& server, const std::string& dataDir, std::string& error) {
  if (server == "off") return;
  if (server != "embedded") {
    baseUrl_ = server;
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
    identity_ = baseUrl_;
    return;
  }
  server::ServiceOptions options;
  options.host = "127.0.0.1";
  options.port = 0;
  options.storage = "sqlite:" + dataDir + "/" + kEmbeddedStoreFile;
  options.threads = 1;
  options.storageThreads = 2;
  // One player on loopback: the limits guard a public service, not this one.
  options.playerRequestsPerSecond = 0;
  options.addressRequestsPerSecond = 0;
  options.logLevel = server::LogLevel::Warning;
  server::SetLogLevel(options.logLevel);
  try {
    embedded_ = std::make_unique<server::Service>(options);
    embedded_->Start();
  } catch (const std::exception& failure) {
    error = std::string("the embedded online store cannot start: ") + failure.what();
    embedded_.reset();
    return;
  }
  // The port was requested as 0, so the real one is known only after Start. It can change between
  // runs, hence the fixed identity below in place of the URL.
  baseUrl_ = "http://127.0.0.1:" + std::to_string(embedded_->Port());
  identity_ = "embedded";
  LogInfo("Online store: embedded on " + baseUrl_);
}

OnlineServices::~OnlineServices() {
  if (embedded_) embedded_->Stop();
}

void OnlineServices::Fill(EngineServices& services, const std::string& dataDir, bool headless) {
  DesktopNotifications::Hooks hooks;
  hooks.now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
  // Shown only where a desktop session can show it.
  if (headless || !std::getenv("DBUS_SESSION_BUS_ADDRESS")) hooks.showProgram.clear();
  services.notifications = std::make_unique<DesktopNotifications>(dataDir + "/" + kReminderScheduleFile, hooks);
  if (baseUrl_.empty()) return;
  auto http = std::make_unique<CurlHttpClient>();
  auto account = std::make_shared<ServiceAccount>(*http, baseUrl_, identity_, dataDir + "/" + kOnlineAccountFile);
  services.database = std::make_unique<ServiceDatabase>(account);
  services.gameServices = std::make_unique<ServiceGameServices>(account);
  // The account keeps using the client it was given by reference; moving the pointer hands over
  // ownership without moving the object.
  services.http = std::move(http);
}

}  // namespace manifesto
