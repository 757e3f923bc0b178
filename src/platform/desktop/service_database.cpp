/*
 * Reads, writes and watches JSON nodes of the service over HTTP, using the account's address and
 * token. Reads go out at once, while writes pass through a queue per record so that those of one
 * record are sent in call order, one at a time. Each listener has its own event stream: Open
 * starts it, OnStreamData cuts its bytes into lines, and DispatchEvent turns a finished event into
 * a call of the handler. A stream that cannot open yet or has ended stays registered until
 * GoOnline tries again. Callbacks that touch this object first check alive_, which expires with
 * it.
 */
#include "platform/desktop/service_database.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace manifesto {

namespace {

// Limits the unfinished line plus the gathered data of one stream, so a stream that never ends an
// event cannot grow memory without bound.
constexpr std::size_t kMaxEventBytes = 64 * 1024;

// The path {"players", "p1"} becomes db/players/p1 once ServiceUrl has joined it to the base.
std::vector<std::string> DbSegments(const DatabasePath& path) {
  std::vector<std::string> segments{"db"};
  segments.insert(segments.end(), path.begin(), path.end());
  return segments;
}

// The error text of a refused or failed request: the service's own message when it gave one.
std::string ErrorOf(const HttpResponse& response) {
  if (response.networkError) return response.error;
  const auto json = nlohmann::json::parse(response.body, nullptr, false);
  if (json.is_object() && json.contains("error") && json["error"].is_string()) {
    return "HTTP " + std::to_string(response.status) + ": " + json["error"].get<std::string>();
  }
  return response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
}

}  // namespace

struct ServiceDatabase::Listener {
  DatabasePath path;
  ChildChanged changed;
  HttpRequestId request = 0;
  bool open = false;
  // Kept when the stream is reopened, unlike the partial text below, which Open clears.
  std::string lastEventId;
  // The stream's text not yet split into lines, and the fields of the event being read.
  std::string pending;
  std::string event;
  std::string data;
};

ServiceDatabase::ServiceDatabase(std::shared_ptr<ServiceAccount> account) : account_(std::move(account)) {}

// Open streams are cancelled here; answers to sign-ins and writes still under way find alive_
// expired and do nothing.
ServiceDatabase::~ServiceDatabase() {
  for (auto& [id, listener] : listeners_) {
    if (listener->open) account_->http().Cancel(listener->request);
  }
}

std::optional<DatabaseUser> ServiceDatabase::CurrentUser() const {
  if (!account_->SignedIn()) return std::nullopt;
  return DatabaseUser{account_->PlayerId(), "anonymous"};
}

void ServiceDatabase::SignInAnonymously(SignedIn done) {
  std::weak_ptr<int> alive = alive_;
  account_->SignIn([this, alive, done = std::move(done)](const std::string& error) {
    if (alive.expired()) return;
    DatabaseSignIn result;
    result.error = error;
    if (error.empty()) result.user = CurrentUser();
    done(std::move(result));
  });
}

void ServiceDatabase::GoOnline() {
  // Open returns at once without an account, so this changes nothing while signed out.
  for (auto& [id, listener] : listeners_) {
    if (!listener->open) Open(id);
  }
}

void ServiceDatabase::GetValue(const DatabasePath& path, ReadDone done) {
  if (!account_->SignedIn()) {
    done(DatabaseRead{false, "not signed in", std::nullopt});
    return;
  }
  HttpRequest request;
  request.url = ServiceUrl(account_->BaseUrl(), DbSegments(path));
  request.headers.push_back(account_->AuthorizationHeader());
  account_->http().Send(std::move(request), [done = std::move(done)](HttpResponse response) {
    // A body of null leaves json unset and error empty, which tells a missing node from a failed
    // read.
    DatabaseRead read;
    if (!response.Succeeded()) {
      read.error = ErrorOf(response);
    } else if (response.body != "null") {
      read.json = std::move(response.body);
    }
    done(std::move(read));
  });
}

void ServiceDatabase::Write(const DatabasePath& path, HttpMethod method, const std::string& url, std::string body,
                            WriteDone done) {
  if (!account_->SignedIn()) {
    done(DatabaseWrite{"not signed in", true, std::nullopt});
    return;
  }
  HttpRequest request;
  request.method = method;
  request.url = url;
  request.body = std::move(body);
  request.headers.push_back(account_->AuthorizationHeader());
  request.headers.push_back({"Content-Type", "application/json"});
  // The first two segments name the record: {"players", "p1", "coins"} queues under players/p1.
  // Shorter paths share the empty key and so one queue.
  const std::string record = path.size() >= 2 ? path[0] + "/" + path[1] : std::string();
  auto& queue = writes_[record];
  queue.push_back({std::move(request), std::move(done)});
  // The front entry is the one in flight, so in a longer queue the answer to it triggers the next
  // send.
  if (queue.size() == 1) SendNextWrite(record);
}

void ServiceDatabase::SendNextWrite(const std::string& record) {
  auto& queue = writes_[record];
  std::weak_ptr<int> alive = alive_;
  // A copy is sent and the entry stays queued until the answer, which is how Write sees that the
  // record is busy.
  account_->http().Send(queue.front().request, [this, alive, record](HttpResponse response) {
    if (alive.expired()) return;
    auto& pending = writes_[record];
    WriteDone done = std::move(pending.front().done);
    pending.pop_front();
    // Sent before done runs: were done to queue a write on the emptied queue first, this test
    // would then send that write a second time. A failed write does not hold back those behind it.
    if (!pending.empty()) SendNextWrite(record);
    DatabaseWrite write;
    if (!response.Succeeded()) {
      write.error = ErrorOf(response);
      write.unreached = response.networkError && response.unreached;
    } else {
      const auto json = nlohmann::json::parse(response.body, nullptr, false);
      if (json.is_object() && json.contains("value") && json["value"].is_number_integer()) {
        write.value = json["value"].get<std::int64_t>();
      }
    }
    done(std::move(write));
  });
}

void ServiceDatabase::SetRawJsonValue(const DatabasePath& path, std::string json, WriteDone done) {
  Write(path, HttpMethod::Put, ServiceUrl(account_->BaseUrl(), DbSegments(path)), std::move(json), std::move(done));
}

void ServiceDatabase::SetValue(const DatabasePath& path, std::int64_t value, WriteDone done) {
  Write(path, HttpMethod::Put, ServiceUrl(account_->BaseUrl(), DbSegments(path)), std::to_string(value), std::move(done));
}

void ServiceDatabase::Increment(const DatabasePath& path, std::int64_t by, WriteDone done) {
  auto segments = DbSegments(path);
  segments.emplace_back("increment");
  // Queued under the path without the increment segment, so it keeps its order with sets of the
  // same record; by 5 sends {"by":5}.
  Write(path, HttpMethod::Post, ServiceUrl(account_->BaseUrl(), segments), nlohmann::json{{"by", by}}.dump(),
        std::move(done));
}

DatabaseListenerId ServiceDatabase::ListenForChildChanges(const DatabasePath& path, ChildChanged changed) {
  const DatabaseListenerId id = nextListener_++;
  auto listener = std::make_unique<Listener>();
  listener->path = path;
  listener->changed = std::move(changed);
  // Registered first, because Open looks the listener up by id; while signed out it waits, closed,
  // for GoOnline.
  listeners_.emplace(id, std::move(listener));
  Open(id);
  return id;
}

void ServiceDatabase::StopListening(DatabaseListenerId id) {
  const auto found = listeners_.find(id);
  if (found == listeners_.end()) return;
  if (found->second->open) account_->http().Cancel(found->second->request);
  listeners_.erase(found);
}

std::size_t ServiceDatabase::OpenStreams() const {
  std::size_t open = 0;
  for (const auto& [id, listener] : listeners_) open += listener->open;
  return open;
}

void ServiceDatabase::Open(DatabaseListenerId id) {
  Listener& listener = *listeners_.at(id);
  if (!account_->SignedIn()) return;  // GoOnline opens it once the account exists
  listener.open = true;
  listener.pending.clear();
  listener.event.clear();
  listener.data.clear();
  HttpRequest request;
  request.url = ServiceUrl(account_->BaseUrl(), DbSegments(listener.path));
  request.headers.push_back(account_->AuthorizationHeader());
  request.headers.push_back({"Accept", "text/event-stream"});
  // Resumes after the last event seen, so changes made while the stream was down still arrive.
  if (!listener.lastEventId.empty()) request.headers.push_back({"Last-Event-ID", listener.lastEventId});
  std::weak_ptr<int> alive = alive_;
  listener.request = account_->http().OpenStream(
      std::move(request),
      [this, alive, id](std::string_view chunk) {
        if (!alive.expired()) OnStreamData(id, chunk);
      },
      [this, alive, id](HttpResponse response) {
        if (alive.expired()) return;
        const auto found = listeners_.find(id);
        if (found == listeners_.end()) return;
        found->second->open = false;
        // A refusal reaches the handler as an error; any other end is just logged.
        if (response.HttpError()) {
          DatabaseChildChange change;
          change.error = "The change stream was refused: " + ErrorOf(response);
          found->second->changed(change);
        } else {
          LogWarning("The change stream ended; it resumes when the service is reachable");
        }
      });
}

void ServiceDatabase::OnStreamData(DatabaseListenerId id, std::string_view chunk) {
  const auto found = listeners_.find(id);
  if (found == listeners_.end()) return;
  Listener& listener = *found->second;
  listener.pending.append(chunk);
  // Chunks may split a line anywhere. Complete lines are consumed and the tail stays in pending:
  // "da" waits there until "ta: x" and its newline arrive.
  std::size_t start = 0;
  for (std::size_t end; (end = listener.pending.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string_view line(listener.pending.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) {
      DispatchEvent(listener);
      // The handler may have stopped this listener.
      if (!listeners_.contains(id)) return;
      continue;
    }
    if (line.front() == ':') continue;  // a keep-alive comment
    const std::size_t colon = line.find(':');
    // A line without a colon is all field name, with an empty value; "event: put" gives event and
    // put, losing one leading space.
    const std::string_view field = line.substr(0, colon);
    std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (field == "id") listener.lastEventId = value;
    else if (field == "event") listener.event = value;
    else if (field == "data") listener.data.append(value);
  }
  listener.pending.erase(0, start);
  if (listener.pending.size() + listener.data.size() > kMaxEventBytes) {
    // No event of the service is this large: the stream is broken, so it starts over.
    LogError("The change stream sent an event too large to read; it is reopened");
    account_->http().Cancel(listener.request);
    listener.open = false;
    Open(id);
  }
}

void ServiceDatabase::DispatchEvent(Listener& listener) {
  // Both fields are taken out before the handler runs, so the next event starts empty.
  const std::string event = std::exchange(listener.event, {});
  const std::string data = std::exchange(listener.data, {});
  // Blank lines without data, and events with a name other than put, are dropped; an unnamed event
  // counts as put.
  if (data.empty() || (event != "put" && !event.empty())) return;
  const auto json = nlohmann::json::parse(data, nullptr, false);
  DatabaseChildChange change;
  if (!json.is_object() || !json.contains("key") || !json["key"].is_string() || !json.contains("value")) {
    change.error = "The change stream sent an event that does not read";
  } else {
    change.key = json["key"].get<std::string>();
    // The value becomes JSON text again: {"key":"p1","value":{"coins":5}} gives p1, {"coins":5}
    // and hasChildren true, while a value of 7 gives the text 7 and false.
    change.json = json["value"].dump();
    change.hasChildren = json["value"].is_object() || json["value"].is_array();
  }
  listener.changed(change);
}

}  // namespace manifesto
