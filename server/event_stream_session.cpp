/*
 * Streams the changes of one node to one client as server-sent events. Notifications, the
 * keep-alive timer and shutdown set flags on the stream's executor and call Pump, which fetches
 * from storage, starts one write at a time and runs again when that write ends. lastSeq_ is the
 * last sequence number put into the text, so the next fetch continues there. closing_ asks for a
 * close once pending text is out; closed_ records that it happened. Pending handlers hold the
 * session through a shared_ptr, so it must be owned by one before Begin.
 */
#include "server/event_stream_session.h"

#include "server/log.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <nlohmann/json.hpp>

#include <chrono>

namespace manifesto::server {
namespace beast = boost::beast;

namespace {

constexpr int kEventsPerFetch = 256;
constexpr auto kWriteTimeout = std::chrono::seconds(30);

// No length is given, so the body lasts until the connection closes. The last line asks the client
// to wait 1000 ms before reconnecting, and it shares its block with the id line that Begin
// appends.
constexpr const char* kHeader =
    "HTTP/1.1 200 OK\r\n"
    "Content-Type: text/event-stream\r\n"
    "Cache-Control: no-store\r\n"
    "Connection: close\r\n"
    "X-Accel-Buffering: no\r\n"
    "\r\n"
    "retry: 1000\n";

}  // namespace

// Members initialise in declaration order: nodeName_ reads node_ and keepAlive_ reads stream_, so
// both sources must stay declared first.
EventStreamSession::EventStreamSession(beast::tcp_stream stream, ServiceCore& core, NodeKey node)
    : stream_(std::move(stream)),
      core_(core),
      node_(std::move(node)),
      nodeName_(node_.Name()),
      keepAlive_(stream_.get_executor()) {}

EventStreamSession::~EventStreamSession() {
  core_.hub.Remove(nodeName_, this);
  core_.Unregister(this);
}

void EventStreamSession::Begin(std::optional<std::int64_t> lastEventId) {
  auto self = shared_from_this();
  core_.Register(self);
  // Listening starts before the current position is read, so no change falls between the two.
  core_.hub.Add(nodeName_, self);
  boost::asio::dispatch(stream_.get_executor(), [self, lastEventId] {
    try {
      const std::int64_t current = self->core_.storage->LastSeq(self->node_);
      // An id beyond the stored position is lowered to it: with 50 sent and 40 stored, events 41
      // to 50 would otherwise be skipped.
      self->lastSeq_ = lastEventId ? std::min(*lastEventId, current) : current;
    } catch (const StorageError& error) {
      LogLine(LogLevel::Error, "storage_failed", {{"error", error.what()}});
      self->outgoing_ = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      self->closing_ = true;
      return self->Pump();
    }
    self->outgoing_ = kHeader;
    // An event without data sets the client's last event id, so a reconnect resumes from here.
    self->outgoing_ += "id: " + std::to_string(self->lastSeq_) + "\n\n";
    // A resuming client has missed events to fetch at once; a new one starts at the current
    // position and waits.
    self->changed_ = lastEventId.has_value();
    // A stream opened while the service stops gets its first lines and is closed at once.
    self->closing_ = self->core_.stopping.load();
    self->WatchPeer();
    self->ArmKeepAlive();
    self->Pump();
  });
}

// Runs on the stream's executor because the flags have no lock. If a write is in progress, its
// completion handler calls Pump again and finishes the close.
void EventStreamSession::Shutdown() {
  boost::asio::post(stream_.get_executor(), [self = shared_from_this()] {
    self->closing_ = true;
    self->keepAlive_.cancel();
    self->Pump();
  });
}

void EventStreamSession::OnNodeChanged() {
  boost::asio::post(stream_.get_executor(), [self = shared_from_this()] {
    self->changed_ = true;
    self->Pump();
  });
}

void EventStreamSession::Fetch() {
  changed_ = false;
  const auto events = core_.storage->EventsAfter(node_, lastSeq_, kEventsPerFetch);
  for (const auto& event : events) {
    // The parse reports bad text without throwing, since Pump catches only StorageError. dump()
    // yields one line, which matters because a line break would end the data field.
    const nlohmann::json data = {{"key", event.key}, {"value", nlohmann::json::parse(event.value, nullptr, false)}};
    outgoing_ += "id: " + std::to_string(event.seq) + "\nevent: put\ndata: " + data.dump() + "\n\n";
    lastSeq_ = event.seq;
  }
  // A full batch may have more behind it, so the Pump after this write fetches again; exactly 256
  // events cost one extra empty fetch.
  if (events.size() == static_cast<std::size_t>(kEventsPerFetch)) changed_ = true;
}

void EventStreamSession::Pump() {
  if (closed_ || busy_) return;
  // A waiting 503 answer declares an empty body, so no event text may be appended to it.
  if (changed_ && !outgoing_.starts_with("HTTP/1.1 503")) {
    try {
      Fetch();
    } catch (const StorageError& error) {
      LogLine(LogLevel::Error, "storage_failed", {{"error", error.what()}});
      // Fetch cleared changed_ before it threw, so the query is not repeated; text already
      // gathered is sent, then the stream closes.
      closing_ = true;
    }
  }
  if (outgoing_.empty()) {
    if (closing_) Close();
    return;
  }
  busy_ = true;
  // The running write points into writing_, so new text gathers in outgoing_ until the handler
  // clears busy_.
  writing_.swap(outgoing_);
  outgoing_.clear();
  stream_.expires_after(kWriteTimeout);
  boost::asio::async_write(stream_, boost::asio::buffer(writing_),
                           [self = shared_from_this()](beast::error_code error, std::size_t) {
                             self->busy_ = false;
                             self->writing_.clear();
                             if (error) return self->Close();
                             self->Pump();
                           });
}

// Reads through the raw socket, outside the timeout that Pump sets on stream_, so a silent client
// is not cut off.
void EventStreamSession::WatchPeer() {
  // The client sends nothing on a stream; a finished read means it went away.
  stream_.socket().async_read_some(boost::asio::buffer(discard_),
                                   [self = shared_from_this()](beast::error_code error, std::size_t) {
                                     if (error) return self->Close();
                                     self->WatchPeer();
                                   });
}

void EventStreamSession::ArmKeepAlive() {
  keepAlive_.expires_after(std::chrono::seconds(core_.options.keepAliveSeconds));
  keepAlive_.async_wait([self = shared_from_this()](beast::error_code error) {
    if (error || self->closed_ || self->closing_) return;
    self->outgoing_ += ": keep-alive\n\n";
    // Also a late look at the storage, in case a notification from another instance was lost.
    self->changed_ = true;
    self->Pump();
    self->ArmKeepAlive();
  });
}

void EventStreamSession::Close() {
  if (closed_) return;
  closed_ = true;
  keepAlive_.cancel();
  core_.hub.Remove(nodeName_, this);
  beast::error_code ignored;
  stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
  stream_.close();
}

}  // namespace manifesto::server
