/*
 * Queues every request and fails it as unreachable at the next delivery, never inside Send, so
 * callers meet the same deferred callback as with a network.
 */
#include "platform/http_client.h"

#include <algorithm>

namespace manifesto {

namespace {
HttpResponse Unreachable() {
  HttpResponse response;
  response.networkError = true;
  response.unreached = true;
  response.error = "no network in this run";
  return response;
}
}  // namespace

HttpRequestId OfflineHttpClient::Send(HttpRequest, Completion done) {
  pending_.emplace_back(nextId_, std::move(done));
  return nextId_++;
}

// The data callback is dropped: a stream here only ever ends.
HttpRequestId OfflineHttpClient::OpenStream(HttpRequest request, StreamData, Completion ended) {
  return Send(std::move(request), std::move(ended));
}

void OfflineHttpClient::Cancel(HttpRequestId id) {
  std::erase_if(pending_, [id](const auto& entry) { return entry.first == id; });
}

void OfflineHttpClient::DeliverCompletions() {
  // A completion may send again; that one waits for the next frame.
  auto due = std::move(pending_);
  // Guarantees an empty queue after the move, ready for requests made by the callbacks below.
  pending_.clear();
  for (auto& [id, done] : due) {
    if (done) done(Unreachable());
  }
}

}  // namespace manifesto
