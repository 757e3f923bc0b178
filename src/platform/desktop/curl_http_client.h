// HTTP through libcurl on a worker thread of its own. The worker only moves bytes: requests go to it
// through a queue, and what comes back (stream pieces, ends) waits in another queue until the main
// thread delivers it in the frame loop, so no callback ever runs on the worker.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/http_client.h"

namespace manifesto {

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  // Aborts what is under way and joins the worker.
  ~CurlHttpClient() override;

  HttpRequestId Send(HttpRequest request, Completion done) override;
  HttpRequestId OpenStream(HttpRequest request, StreamData data, Completion ended) override;
  void Cancel(HttpRequestId id) override;
  void DeliverCompletions() override;

  // Requests whose callbacks wait for an answer (tests check that nothing is left behind).
  std::size_t Pending() const { return callbacks_.size(); }

  struct Worker;

 private:
  struct Callbacks {
    StreamData data;
    Completion done;
  };
  HttpRequestId Submit(HttpRequest request, bool stream, Callbacks callbacks);

  std::unique_ptr<Worker> worker_;
  // Main thread only.
  std::unordered_map<HttpRequestId, Callbacks> callbacks_;
  HttpRequestId nextId_ = 1;
};

}  // namespace manifesto
