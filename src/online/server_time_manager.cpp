/*
 * Asks a time service over HTTP for the current Unix time and keeps it for OnlineDataManager,
 * whose subscription coroutine awaits the request before it reads the bonuses. The request itself
 * waits until that manager is connected. On a failure the earlier value stays, which is 0 at
 * first.
 */
#include "online/server_time_manager.h"

#include <nlohmann/json.hpp>

#include "online/online_data_manager.h"
#include "platform/engine.h"
#include "platform/http_client.h"
#include "platform/log.h"
#include "platform/record_json.h"

namespace manifesto {

ServerTimeManager* ServerTimeManager::Instance() { return Engine::Current().Instance<ServerTimeManager>(); }

void ServerTimeManager::Awake() {
  if (Instance() != this) {
    Destroy();
    return;
  }
  DontDestroyOnLoad();
}

Routine ServerTimeManager::SendRequest() {
  while (!OnlineDataManager::Instance() || !OnlineDataManager::Instance()->IsConnected()) co_await NextFrame{};
  // Shared with the callback, so the answer has a place to land even if this coroutine has ended.
  auto answer = std::make_shared<std::optional<HttpResponse>>();
  HttpRequest request;
  request.url = serverUri;
  const HttpRequestId id = engine().http().Send(std::move(request), [answer](HttpResponse response) {
    *answer = std::move(response);
  });
  while (!answer->has_value()) co_await NextFrame{};
  engine().http().Cancel(id);
  const HttpResponse& response = **answer;
  if (!response.Succeeded()) {
    LogError("ServerTime error: " + (response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error));
    co_return;
  }
  const auto body = nlohmann::json::parse(response.body, nullptr, false);
  if (!body.is_object()) {
    LogError("ServerTime error: the answer is not a JSON object");
    co_return;
  }
  std::int32_t unixTime = 0;
  record_json_detail::ReadFailure failure;
  // The body is const, and operator[] on a const object requires the key to exist, so contains
  // must come first.
  if (body.contains("unixtime") &&
      !record_json_detail::ReadInteger(body["unixtime"], unixTime, failure)) {
    LogError("ServerTime error: \"unixtime\" " + failure.problem);
    co_return;
  }
  // A missing "unixtime" reads as 0.
  serverTime_ = unixTime;
}

}  // namespace manifesto
