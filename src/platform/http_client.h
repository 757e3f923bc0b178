// HTTP requests and long-lived streams, answered on the main thread: the platform does the network
// work elsewhere and hands each completion back in the frame loop (DeliverCompletions).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace manifesto {

enum class HttpMethod { Get, Head, Put, Post };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  float timeoutSeconds = 10;  // real seconds for the whole request; streams time out only on connecting
};

struct HttpResponse {
  bool networkError = false;  // no answer at all: refused, unreachable, timed out, cancelled
  // The request never left: no connection could be made, so the other side cannot have acted on it.
  bool unreached = false;
  long status = 0;            // the HTTP status when an answer came
  std::string body;
  std::string error;  // what went wrong, for the log; empty on a 2xx answer

  bool HttpError() const { return !networkError && (status < 200 || status >= 300); }
  bool Succeeded() const { return !networkError && status == 200; }
};

using HttpRequestId = std::uint64_t;

class HttpClient {
 public:
  using Completion = std::function<void(HttpResponse)>;
  using StreamData = std::function<void(std::string_view chunk)>;

  virtual ~HttpClient() = default;

  // `done` runs on the main thread in a later frame, exactly once, unless the request is cancelled.
  virtual HttpRequestId Send(HttpRequest request, Completion done) = 0;
  // A request whose answer arrives piece by piece (server-sent events): `data` gets each piece as it
  // comes (main thread, in order), `ended` the end of the stream with its status.
  virtual HttpRequestId OpenStream(HttpRequest request, StreamData data, Completion ended) = 0;
  // Its callbacks are never called after this; safe for a request that already ended.
  virtual void Cancel(HttpRequestId id) = 0;
  // Runs the completions that arrived since the last call; the engine calls it once a frame.
  virtual void DeliverCompletions() = 0;
};

// Headless runs without a network: every request fails as unreachable, a frame later.
class OfflineHttpClient final : public HttpClient {
 public:
  HttpRequestId Send(HttpRequest request, Completion done) override;
  HttpRequestId OpenStream(HttpRequest request, StreamData data, Completion ended) override;
  void Cancel(HttpRequestId id) override;
  void DeliverCompletions() override;

 private:
  std::vector<std::pair<HttpRequestId, Completion>> pending_;
  HttpRequestId nextId_ = 1;
};

}  // namespace manifesto
