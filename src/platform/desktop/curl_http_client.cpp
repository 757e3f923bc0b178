/*
 * Runs HTTP transfers through one curl multi handle driven by a single worker thread. Submit
 * stores the callbacks on the main thread and queues a Transfer; Run starts it, pumps curl and
 * posts Arrivals, which DeliverCompletions matches to callbacks by id. The threads exchange work
 * through Worker's queues and stop flag, all under its mutex. Cancel drops the callbacks at once
 * and leaves the abort to the worker, so an Arrival whose id has no callbacks is discarded.
 * Nothing is reported until DeliverCompletions is called.
 */
#include "platform/desktop/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <string>

namespace manifesto {

namespace {

// What the worker hands back to the main thread: a piece of a stream, or the end of a request.
struct Arrival {
  HttpRequestId id = 0;
  bool end = false;
  std::string chunk;
  HttpResponse response;
};

// Curl keeps raw pointers to this object, its error buffer and the request body, so it must stay
// at one address until Release; the unique_ptr may move, the Transfer may not.
struct Transfer {
  HttpRequestId id = 0;
  bool stream = false;
  HttpRequest request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;  // a plain request's answer, gathered
  char error[CURL_ERROR_SIZE] = {};
  struct CurlHttpClient::Worker* worker = nullptr;
};

}  // namespace

struct CurlHttpClient::Worker {
  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> submitted;
  std::vector<HttpRequestId> cancelled;
  std::deque<Arrival> arrivals;
  bool stopping = false;

  // Made before the thread starts and cleaned up after the join; in between, the main thread only
  // calls curl_multi_wakeup on it, which curl allows from another thread.
  CURLM* multi = nullptr;
  std::thread thread;
  // Owned by the worker thread.
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;

  void Post(Arrival arrival) {
    std::lock_guard lock(mutex);
    arrivals.push_back(std::move(arrival));
  }

  // Curl calls this on the worker thread. Returning anything but the byte count makes it fail the
  // transfer, so the 0 below ends an oversized answer as a network error in Finish.
  static size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->stream) {
      transfer->worker->Post(Arrival{transfer->id, false, std::string(data, bytes), {}});
    } else {
      // An answer larger than any the service gives is cut off rather than held.
      constexpr size_t kMaxBody = 1 << 20;
      if (transfer->body.size() + bytes > kMaxBody) return 0;
      transfer->body.append(data, bytes);
    }
    return bytes;
  }

  void Begin(std::unique_ptr<Transfer> transfer) {
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    transfer->worker = this;
    const HttpRequest& request = transfer->request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Only the web's schemes: an address from a setting can never reach a file or another protocol.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // At least 100 ms, because curl reads 0 as its own default and not as no wait; 2.5 seconds
    // gives 2500.
    const long timeoutMs = static_cast<long>(std::max(0.1f, request.timeoutSeconds) * 1000);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // A stream stays open for as long as the service keeps it, so just its connecting is limited.
    if (!transfer->stream) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    switch (request.method) {
      case HttpMethod::Get: break;
      case HttpMethod::Head: curl_easy_setopt(easy, CURLOPT_NOBODY, 1L); break;
      case HttpMethod::Put:
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        [[fallthrough]];
      case HttpMethod::Post:
        // Curl does not copy POSTFIELDS; the body lives in the Transfer until Release. The
        // explicit size lets it hold zero bytes, and setting these fields selects POST, which PUT
        // merely renames.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
        break;
    }
    for (const auto& [name, value] : request.headers) {
      transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    }
    if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_multi_add_handle(multi, easy);
    running.emplace(easy, std::move(transfer));
  }

  void Finish(CURL* easy, CURLcode code) {
    const auto found = running.find(easy);
    if (found == running.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    running.erase(found);
    Arrival arrival{transfer->id, true, {}, {}};
    if (code != CURLE_OK) {
      arrival.response.networkError = true;
      // Set for failures before a connection existed, when the service cannot have received the
      // request; a timeout leaves that open and stays false.
      arrival.response.unreached = code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST;
      arrival.response.error = transfer->error[0] ? transfer->error : curl_easy_strerror(code);
    } else {
      // An HTTP failure such as 404 also arrives here, since curl counts it as a completed
      // transfer, so its body is kept.
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &arrival.response.status);
      arrival.response.body = std::move(transfer->body);
      if (arrival.response.HttpError()) arrival.response.error = "HTTP " + std::to_string(arrival.response.status);
    }
    Release(*transfer);
    Post(std::move(arrival));
  }

  void Release(Transfer& transfer) {
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    curl_slist_free_all(transfer.headers);
  }

  void Abort(HttpRequestId id) {
    for (auto it = running.begin(); it != running.end(); ++it) {
      if (it->second->id != id) continue;
      Release(*it->second);
      running.erase(it);
      return;
    }
  }

  void Run() {
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> starting;
      std::vector<HttpRequestId> aborting;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        starting.swap(submitted);
        aborting.swap(cancelled);
      }
      for (auto& transfer : starting) Begin(std::move(transfer));
      // After the starts, so that a request submitted and cancelled within one round is already in
      // running when Abort looks for it.
      for (HttpRequestId id : aborting) Abort(id);
      int active = 0;
      curl_multi_perform(multi, &active);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
      }
      // Sleeps until a socket is ready, a wakeup comes or 100 ms pass, whichever is first.
      curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    for (auto& [easy, transfer] : running) Release(*transfer);
    running.clear();
  }
};

CurlHttpClient::CurlHttpClient() : worker_(std::make_unique<Worker>()) {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
  worker_->multi = curl_multi_init();
  worker_->thread = std::thread([worker = worker_.get()] { worker->Run(); });
}

CurlHttpClient::~CurlHttpClient() {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stopping = true;
  }
  curl_multi_wakeup(worker_->multi);
  // The multi may go only after the join, since Run still releases its handles on the way out.
  worker_->thread.join();
  curl_multi_cleanup(worker_->multi);
}

HttpRequestId CurlHttpClient::Submit(HttpRequest request, bool stream, Callbacks callbacks) {
  const HttpRequestId id = nextId_++;
  callbacks_.emplace(id, std::move(callbacks));
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->stream = stream;
  transfer->request = std::move(request);
  {
    std::lock_guard lock(worker_->mutex);
    worker_->submitted.push_back(std::move(transfer));
  }
  curl_multi_wakeup(worker_->multi);
  return id;
}

HttpRequestId CurlHttpClient::Send(HttpRequest request, Completion done) {
  return Submit(std::move(request), false, Callbacks{nullptr, std::move(done)});
}

HttpRequestId CurlHttpClient::OpenStream(HttpRequest request, StreamData data, Completion ended) {
  return Submit(std::move(request), true, Callbacks{std::move(data), std::move(ended)});
}

void CurlHttpClient::Cancel(HttpRequestId id) {
  if (callbacks_.erase(id) == 0) return;
  {
    std::lock_guard lock(worker_->mutex);
    worker_->cancelled.push_back(id);
  }
  curl_multi_wakeup(worker_->multi);
}

void CurlHttpClient::DeliverCompletions() {
  std::deque<Arrival> arrived;
  {
    std::lock_guard lock(worker_->mutex);
    // Swapped out under the lock so that callbacks run without it and may submit requests; what
    // the worker posts meanwhile waits for the next call.
    arrived.swap(worker_->arrivals);
  }
  for (Arrival& arrival : arrived) {
    const auto found = callbacks_.find(arrival.id);
    if (found == callbacks_.end()) continue;  // cancelled
    if (!arrival.end) {
      if (found->second.data) found->second.data(arrival.chunk);
      continue;
    }
    // Taken out and erased first, so the request no longer counts as pending while its completion
    // runs.
    Completion done = std::move(found->second.done);
    callbacks_.erase(found);
    if (done) done(std::move(arrival.response));
  }
}

}  // namespace manifesto
