// The service's requests and answers, apart from the network: what each route does and refuses.
#pragma once

#include "server/change_hub.h"
#include "server/leaderboard.h"
#include "server/rate_limiter.h"
#include "server/service_options.h"
#include "server/storage.h"

#include <boost/beast/http.hpp>

#include <optional>
#include <shared_mutex>
#include <unordered_map>

namespace manifesto::server {

using Request = boost::beast::http::request<boost::beast::http::string_body>;
using Response = boost::beast::http::response<boost::beast::http::string_body>;

// A request that opens a change stream instead of getting one answer.
struct StreamStart {
  NodeKey node;
  std::optional<std::int64_t> lastEventId;
};

struct Outcome {
  Response response;
  std::optional<StreamStart> stream;
};

Response JsonResponse(unsigned status, const std::string& body, unsigned version = 11);
Response ErrorResponse(unsigned status, const std::string& message, unsigned version = 11);

class Api {
 public:
  Api(const ServiceOptions& options, Storage& storage, ChangeHub& hub);

  // Storage failures become 503; nothing the request holds reaches a query other than as a bound value.
  Outcome Handle(const Request& request, const std::string& peerAddress);

  std::int64_t Now() const;

 private:
  struct Caller;
  Outcome Route(const Request& request, const std::string& peerAddress);
  std::optional<Response> Authenticate(const Request& request, Caller& caller);
  Outcome Node(const Request& request, const Caller& caller, const std::vector<std::string>& segments);
  Response Write(const Request& request, const NodeKey& node, RecordKind kind, const std::vector<std::string>& segments);
  Response SignIn();
  Response SubmitScore(const Request& request, const Caller& caller);
  Response Board(const Request& request, const std::vector<std::string>& segments, const Caller* caller);
  Response Page(const Request& request);
  std::optional<std::string> SecretHash(const std::string& playerId);

  const ServiceOptions& options_;
  Storage& storage_;
  ChangeHub& hub_;
  Leaderboard leaderboard_;
  RateLimiter playerLimiter_;
  RateLimiter addressLimiter_;
  std::shared_mutex secretsMutex_;
  std::unordered_map<std::string, std::string> secrets_;
};

}  // namespace manifesto::server
