/*
 * Turns one parsed HTTP request into an Outcome: a finished response, or the node and position
 * from which a change stream is to start. Handle wraps Route, which limits the peer address, picks
 * the handler by path segments and has Authenticate fill a Caller before any player-bound handler
 * runs. Node serves reads and stream starts itself and passes the rest to Write, which changes the
 * storage first and wakes the hub's listeners afterwards. Requests share the storage, the hub, two
 * rate limiters and a cache of secret hashes under its own lock.
 */
#include "server/api.h"

#include "server/leaderboard_page.h"
#include "server/log.h"
#include "server/record_writes.h"
#include "server/request_target.h"
#include "server/tokens.h"

#include <charconv>
#include <chrono>
#include <mutex>

namespace manifesto::server {
namespace http = boost::beast::http;
using nlohmann::json;

namespace {

// Caps the limit parameter in Board and is also the number of rows Page asks for. The refusal
// texts in Board spell out this bound and the next one, so they have to change together.
constexpr int kMaxTop = 100;
constexpr int kMaxNeighbours = 25;
// 1,048,576 entries; SecretHash empties the whole cache when it is reached.
constexpr std::size_t kMaxCachedSecrets = 1 << 20;

// Empty text gives the fallback, which is not checked against the range. Otherwise the whole text
// must be a number from low to high: with 1 to 100, "25" gives 25, while "101", "12x" and a number
// too large for int give nullopt, which callers answer with 400.
std::optional<int> SmallNumber(const std::string& text, int fallback, int low, int high) {
  if (text.empty()) return fallback;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// Looks for the type anywhere in the header, so a list such as "text/html, text/event-stream" also
// asks for a stream.
bool WantsStream(const Request& request) {
  const auto accept = request[http::field::accept];
  return accept.find("text/event-stream") != boost::beast::string_view::npos;
}

}  // namespace

// The body must already be serialised JSON; it is sent as it stands. Handle later replaces the
// version with the request's own, so handlers can leave it at the default.
Response JsonResponse(unsigned status, const std::string& body, unsigned version) {
  Response response{static_cast<http::status>(status), version};
  response.set(http::field::content_type, "application/json");
  response.set(http::field::cache_control, "no-store");
  response.body() = body;
  response.prepare_payload();
  return response;
}

// Building the object through the json type escapes the message, which can hold quotes, as the
// unknown-key refusal does.
Response ErrorResponse(unsigned status, const std::string& message, unsigned version) {
  return JsonResponse(status, json{{"error", message}}.dump(), version);
}

struct Api::Caller {
  std::string playerId;
};

// Options, storage and hub are held by reference, so they must outlive this object.
Api::Api(const ServiceOptions& options, Storage& storage, ChangeHub& hub)
    : options_(options),
      storage_(storage),
      hub_(hub),
      leaderboard_(storage),
      playerLimiter_(options.playerRequestsPerSecond),
      addressLimiter_(options.addressRequestsPerSecond) {}

// Whole seconds since the Unix epoch. A clock in the options replaces the system's, and with it
// the time of sign-ins, writes, scores and the current week.
std::int64_t Api::Now() const {
  if (options_.clock) return options_.clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The one place where exceptions become answers, so the handlers below can let storage errors pass
// through. The exception text goes to the log only; the client gets a fixed message.
Outcome Api::Handle(const Request& request, const std::string& peerAddress) {
  Outcome outcome;
  try {
    outcome = Route(request, peerAddress);
  } catch (const StorageError& error) {
    LogLine(LogLevel::Error, "storage_failed", {{"error", error.what()}});
    outcome = {ErrorResponse(503, "storage unavailable"), std::nullopt};
  } catch (const std::exception& error) {
    LogLine(LogLevel::Error, "request_failed", {{"error", error.what()}});
    outcome = {ErrorResponse(500, "internal error"), std::nullopt};
  }
  outcome.response.version(request.version());
  if (request.method() == http::verb::head) {
    // A HEAD answer keeps the length of the body it does not send.
    outcome.response.body().clear();
  }
  return outcome;
}

// The order of checks decides which refusal a client sees. A malformed target gets 400 before the
// address limiter is asked, and the limiter runs before any path is matched, so even the health
// check counts against the address.
Outcome Api::Route(const Request& request, const std::string& peerAddress) {
  const auto target = RequestTarget::Parse(std::string(request.target()));
  if (!target) return {ErrorResponse(400, "malformed request target"), std::nullopt};
  if (!addressLimiter_.Allow(peerAddress)) return {ErrorResponse(429, "too many requests from this address"), std::nullopt};
  const auto& segments = target->segments;
  const auto method = request.method();
  const bool read = method == http::verb::get || method == http::verb::head;

  if (segments == std::vector<std::string>{"health"}) {
    if (!read) return {ErrorResponse(405, "use HEAD or GET"), std::nullopt};
    return {JsonResponse(200, R"({"status":"ok"})"), std::nullopt};
  }
  if (segments.size() == 4 && segments[0] == "api" && segments[1] == "timezone") {
    if (segments[2] != "Europe" || segments[3] != "Moscow") return {ErrorResponse(404, "unknown time zone"), std::nullopt};
    if (!read) return {ErrorResponse(405, "use GET"), std::nullopt};
    // The answer is plain epoch seconds, with no zone offset added.
    return {JsonResponse(200, json{{"unixtime", Now()}}.dump()), std::nullopt};
  }
  if (segments == std::vector<std::string>{"api", "signin"}) {
    if (method != http::verb::post) return {ErrorResponse(405, "use POST"), std::nullopt};
    return {SignIn(), std::nullopt};
  }
  if (segments.size() == 1 && segments[0] == "leaderboard") {
    if (!read) return {ErrorResponse(405, "use GET"), std::nullopt};
    return {Page(request), std::nullopt};
  }
  // Authentication comes before the path is looked at further, so a caller without a token gets
  // 401 for existing and unknown nodes alike.
  if (!segments.empty() && segments[0] == "db") {
    Caller caller;
    if (auto refusal = Authenticate(request, caller)) return {std::move(*refusal), std::nullopt};
    return Node(request, caller, segments);
  }
  if (segments.size() >= 2 && segments[0] == "api" && segments[1] == "leaderboard") {
    if (segments.size() == 2) {
      if (method != http::verb::post) return {ErrorResponse(405, "use POST"), std::nullopt};
      Caller caller;
      if (auto refusal = Authenticate(request, caller)) return {std::move(*refusal), std::nullopt};
      return {SubmitScore(request, caller), std::nullopt};
    }
    // Reached with three or more segments. A longer path that is not around-me falls through to
    // the final 404, but only for GET and HEAD; other methods get 405 here.
    if (!read) return {ErrorResponse(405, "use GET"), std::nullopt};
    if (segments.size() == 4 && segments[3] == "around-me") {
      Caller caller;
      if (auto refusal = Authenticate(request, caller)) return {std::move(*refusal), std::nullopt};
      return {Board(request, segments, &caller), std::nullopt};
    }
    if (segments.size() == 3) return {Board(request, segments, nullptr), std::nullopt};
  }
  return {ErrorResponse(404, "no such resource"), std::nullopt};
}

// Returns the refusal, so an empty optional means success, and only then is caller filled.
std::optional<Response> Api::Authenticate(const Request& request, Caller& caller) {
  const auto header = request[http::field::authorization];
  constexpr std::string_view kScheme = "Bearer ";
  if (!header.starts_with(kScheme)) return ErrorResponse(401, "a bearer token is required");
  const auto token = ParseToken(std::string_view(header.data(), header.size()).substr(kScheme.size()));
  if (!token) return ErrorResponse(401, "the token is not valid");
  const auto stored = SecretHash(token->playerId);
  // An unknown player and a wrong secret get the same answer, so it does not tell which player ids
  // exist.
  if (!stored || !SecretMatches(token->secret, *stored)) return ErrorResponse(401, "the token is not valid");
  // Asked only after the secret has matched, so requests with a wrong token do not use up the
  // player's allowance.
  if (!playerLimiter_.Allow(token->playerId)) return ErrorResponse(429, "too many requests from this player");
  caller.playerId = token->playerId;
  return std::nullopt;
}

// Tries the cache under a shared lock, then the storage with no lock held, so a slow query does
// not stop other lookups. Two threads may miss at once and both query; emplace then keeps the
// first entry. An unknown player is not cached, so each such lookup reaches the storage.
std::optional<std::string> Api::SecretHash(const std::string& playerId) {
  {
    std::shared_lock lock(secretsMutex_);
    if (const auto found = secrets_.find(playerId); found != secrets_.end()) return found->second;
  }
  auto stored = storage_.SecretHash(playerId);
  if (stored) {
    std::unique_lock lock(secretsMutex_);
    // A player's secret never changes, so a cached hash never goes stale; the cap only bounds memory.
    if (secrets_.size() >= kMaxCachedSecrets) secrets_.clear();
    secrets_.emplace(playerId, *stored);
  }
  return stored;
}

// The token is the player id, one separator character and the secret, so with an id of 8
// characters the secret starts at index 9. Only its hash is stored, and this answer is where the
// token is handed out. If CreatePlayer throws, no token is sent.
Response Api::SignIn() {
  const auto credentials = NewCredentials();
  storage_.CreatePlayer(credentials.playerId, HashSecret(credentials.token.substr(credentials.playerId.size() + 1)), Now());
  LogLine(LogLevel::Info, "signed_in", {{"player", credentials.playerId}});
  return JsonResponse(200, json{{"playerId", credentials.playerId}, {"token", credentials.token}}.dump());
}

// Segments are db, branch, player, then optionally a child key and "increment". The checks up to
// the NodeKey hold for reads and writes alike, so Write can rely on a known branch, the caller's
// own node and a valid child key.
Outcome Api::Node(const Request& request, const Caller& caller, const std::vector<std::string>& segments) {
  if (segments.size() < 3 || segments.size() > 5) return {ErrorResponse(404, "no such node"), std::nullopt};
  // Ownership comes before every other check, so another player's paths tell nothing about them.
  if (segments[2] != caller.playerId) return {ErrorResponse(403, "this node belongs to another player"), std::nullopt};
  const auto kind = options_.branches.Find(segments[1]);
  if (!kind) return {ErrorResponse(404, "unknown branch"), std::nullopt};
  if (segments.size() >= 4 && !IsRecordChild(*kind, segments[3])) {
    return {ErrorResponse(404, "unknown key"), std::nullopt};
  }
  if (segments.size() == 5 && segments[4] != "increment") return {ErrorResponse(404, "no such node"), std::nullopt};
  const NodeKey node{segments[1], segments[2]};
  const auto method = request.method();
  if (segments.size() == 3 && (method == http::verb::get || method == http::verb::head)) {
    if (WantsStream(request)) {
      std::optional<std::int64_t> lastEventId;
      const auto header = request["Last-Event-ID"];
      // An absent or empty header leaves lastEventId unset. The whole text must be a non-negative
      // number: "42" is taken, "42a" and "-1" are refused.
      if (!header.empty()) {
        std::int64_t id = 0;
        const auto [end, error] = std::from_chars(header.data(), header.data() + header.size(), id);
        if (error != std::errc() || end != header.data() + header.size() || id < 0) {
          return {ErrorResponse(400, "Last-Event-ID must be an event id"), std::nullopt};
        }
        lastEventId = id;
      }
      // The empty response is only a placeholder; the filled stream member marks this outcome as a
      // stream start.
      return {Response{}, StreamStart{node, lastEventId}};
    }
    // The stored text is sent without parsing. A node that does not exist reads as null with
    // status 200, not as 404.
    const auto value = storage_.ReadNode(node);
    return {JsonResponse(200, value ? *value : "null"), std::nullopt};
  }
  if (segments.size() == 4 && (method == http::verb::get || method == http::verb::head)) {
    const auto value = storage_.ReadNode(node);
    if (!value) return {JsonResponse(200, "null"), std::nullopt};
    // Parsing without exceptions lets a record that cannot be read answer null like a missing key,
    // instead of ending as a 500 in Handle.
    const auto record = json::parse(*value, nullptr, false);
    if (record.is_discarded() || !record.contains(segments[3])) return {JsonResponse(200, "null"), std::nullopt};
    return {JsonResponse(200, record[segments[3]].dump()), std::nullopt};
  }
  // All that is left goes to Write, including a GET on an increment path, which it refuses with
  // 405.
  return {Write(request, node, *kind, segments), std::nullopt};
}

// Picks the plan by path length and method, and the storage runs it against the node's current
// value. The mutators capture this call's arguments by reference, so they must not be used after
// Mutate returns. A whole write ignores the current value; a child write and an increment need it.
Response Api::Write(const Request& request, const NodeKey& node, RecordKind kind,
                    const std::vector<std::string>& segments) {
  const auto method = request.method();
  const std::string& body = request.body();
  Mutator mutator;
  if (segments.size() == 3 && method == http::verb::put) {
    mutator = [&](const std::optional<std::string>&) { return PlanWholeWrite(kind, body); };
  } else if (segments.size() == 4 && method == http::verb::put) {
    mutator = [&](const std::optional<std::string>& current) { return PlanChildWrite(kind, segments[3], body, current); };
  } else if (segments.size() == 5 && method == http::verb::post) {
    mutator = [&](const std::optional<std::string>& current) { return PlanIncrement(kind, segments[3], body, current); };
  } else {
    return ErrorResponse(405, "this method does not apply here");
  }
  const MutationPlan plan = storage_.Mutate(node, mutator, Now());
  // Status 0 means the plan was accepted. A refusal returns before Notify, so listeners wake only
  // for accepted writes, and only once Mutate has returned.
  if (plan.refusalStatus != 0) return ErrorResponse(plan.refusalStatus, plan.refusalMessage);
  hub_.Notify(node.Name());
  return JsonResponse(200, plan.reply);
}

Response Api::SubmitScore(const Request& request, const Caller& caller) {
  const auto body = json::parse(request.body(), nullptr, false);
  if (body.is_discarded() || !body.is_object()) return ErrorResponse(400, "the body must be a JSON object");
  if (!body.contains("board") || !body["board"].is_string() || !IsIdeologyBoard(body["board"].get<std::string>())) {
    return ErrorResponse(400, "\"board\" must name an ideology's board");
  }
  if (!body.contains("score") || !body["score"].is_number_integer()) {
    return ErrorResponse(400, "\"score\" must be a 64-bit integer");
  }
  // The parser keeps non-negative integers as unsigned, so 9223372036854775808 passes the integer
  // check above but would turn negative when read as int64. Larger numbers than uint64 holds are
  // parsed as floating point and already refused there.
  if (body["score"].is_number_unsigned() &&
      body["score"].get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return ErrorResponse(400, "\"score\" must be a 64-bit integer");
  }
  if (!body.contains("name") || !body["name"].is_string()) return ErrorResponse(400, "\"name\" must be a string");
  const auto name = body["name"].get<std::string>();
  if (auto error = CheckName(name, kMaxDisplayNameCharacters)) return ErrorResponse(400, "\"name\" " + *error);
  for (const auto& [key, value] : body.items()) {
    if (key != "board" && key != "score" && key != "name") return ErrorResponse(400, "unknown key \"" + key + "\"");
  }
  // The player id comes from the verified token, never from the body.
  leaderboard_.Submit(caller.playerId, body["board"].get<std::string>(), body["score"].get<std::int64_t>(), name, Now());
  return JsonResponse(200, R"({"ok":true})");
}

// Without a caller it lists the top of the board, with one the entries around that player. The
// target is used unchecked because Route has already parsed the same text successfully.
Response Api::Board(const Request& request, const std::vector<std::string>& segments, const Caller* caller) {
  const auto target = RequestTarget::Parse(std::string(request.target()));
  const std::string& board = segments[2];
  if (!IsBoard(board)) return ErrorResponse(404, "unknown board");
  const std::string periodName = target->Query("period", "all");
  if (periodName != "all" && periodName != "week") return ErrorResponse(400, "period must be all or week");
  const std::string period = periodName == "all" ? std::string(kAllTimePeriod) : WeekPeriod(Now());
  auto entryJson = [](const RankedEntry& entry) {
    json item = {{"rank", entry.rank}, {"name", entry.name}, {"score", entry.score}};
    // The key is left out for other players' entries instead of being false.
    if (entry.me) item["me"] = true;
    return item;
  };
  if (!caller) {
    const auto limit = SmallNumber(target->Query("limit"), 10, 1, kMaxTop);
    if (!limit) return ErrorResponse(400, "limit must be 1 to 100");
    json entries = json::array();
    for (const auto& entry : leaderboard_.Top(board, period, *limit)) entries.push_back(entryJson(entry));
    return JsonResponse(200, json{{"board", board}, {"period", periodName}, {"entries", entries}}.dump());
  }
  // Zero is allowed here, unlike for limit.
  const auto count = SmallNumber(target->Query("count"), 5, 0, kMaxNeighbours);
  if (!count) return ErrorResponse(400, "count must be 0 to 25");
  const auto around = leaderboard_.Around(board, period, caller->playerId, *count);
  if (!around) return ErrorResponse(404, "no score of this player on this board");
  json entries = json::array();
  for (const auto& entry : around->entries) entries.push_back(entryJson(entry));
  return JsonResponse(200, json{{"board", board},
                                {"period", periodName},
                                {"rank", around->own.rank},
                                {"score", around->own.score},
                                {"entries", entries}}
                               .dump());
}

// Serves the board as HTML, by default the global one for all time. Unlike in Board, a bad period
// gives 404 here, and refusals are still JSON.
Response Api::Page(const Request& request) {
  const auto target = RequestTarget::Parse(std::string(request.target()));
  const std::string board = target->Query("board", std::string(kGlobalBoard));
  const std::string periodName = target->Query("period", "all");
  if (!IsBoard(board) || (periodName != "all" && periodName != "week")) {
    return ErrorResponse(404, "unknown board or period");
  }
  const std::string period = periodName == "all" ? std::string(kAllTimePeriod) : WeekPeriod(Now());
  Response response{http::status::ok, 11};
  response.set(http::field::content_type, "text/html; charset=utf-8");
  response.set(http::field::cache_control, "no-cache");
  // The page needs no script, so none may run there.
  response.set("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
  response.body() = RenderLeaderboardPage(board, periodName, leaderboard_.Top(board, period, kMaxTop));
  response.prepare_payload();
  return response;
}

}  // namespace manifesto::server
