/*
 * Serves requests on one connection, one after another. Read parses a request on the stream's
 * executor, OnRead moves the handling to core_.requestPool, and OnHandled returns to the executor,
 * where Send writes the answer and then reads again or closes. An outcome with a stream instead
 * moves the socket into an EventStreamSession. No read or write is pending while the pool works,
 * and the handlers' shared_ptr keeps the session alive between steps.
 */
#include "server/http_session.h"

#include "server/event_stream_session.h"
#include "server/log.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>

#include <chrono>

namespace manifesto::server {
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// Limits the wait for a whole request, including the pause before it, and separately the sending
// of an answer.
constexpr auto kIdleTimeout = std::chrono::seconds(30);
constexpr std::uint32_t kHeaderLimit = 8 * 1024;

}  // namespace

HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, ServiceCore& core)
    : stream_(std::move(socket)), core_(core) {
  beast::error_code error;
  // An answer goes out whole at once; waiting to merge it with later bytes only delays the client.
  stream_.socket().set_option(boost::asio::ip::tcp::no_delay(true), error);
  // Fails when the client has already gone; the session then carries on with "unknown" as its
  // peer.
  const auto endpoint = stream_.socket().remote_endpoint(error);
  peer_ = error ? "unknown" : endpoint.address().to_string();
}

HttpSession::~HttpSession() { core_.Unregister(this); }

void HttpSession::Begin() {
  core_.Register(shared_from_this());
  boost::asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->Read(); });
}

void HttpSession::Shutdown() {
  boost::asio::post(stream_.get_executor(), [self = shared_from_this()] {
    // A connection waiting for its next request is closed; one that is being answered closes after the answer.
    if (self->idle_) self->stream_.cancel();
  });
}

void HttpSession::Read() {
  if (core_.stopping) return Close();
  // A parser handles one message, so each request gets a new one; buffer_ stays, as it may already
  // hold the start of the next request.
  parser_.emplace();
  parser_->body_limit(core_.options.maxBodyBytes);
  parser_->header_limit(kHeaderLimit);
  idle_ = true;
  stream_.expires_after(kIdleTimeout);
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnRead(error); });
}

void HttpSession::OnRead(beast::error_code error) {
  idle_ = false;
  if (error == http::error::body_limit) {
    return Send(ErrorResponse(413, "the body is larger than " + std::to_string(core_.options.maxBodyBytes) + " bytes"), true);
  }
  if (error == http::error::header_limit) return Send(ErrorResponse(413, "the header is too large"), true);
  // Comparing categories catches the HTTP parse errors as a group. The two exceptions mean that
  // the client stopped sending, so there is nobody to send a 400 to and the connection just
  // closes.
  if (error && error.category() == http::make_error_code(http::error::bad_target).category() &&
      error != http::error::end_of_stream && error != http::error::partial_message) {
    return Send(ErrorResponse(400, "malformed request"), true);
  }
  if (error) return Close();

  // The answer comes back to this connection's strand; the guard keeps the network threads running for it
  // during a stop.
  boost::asio::post(core_.requestPool, [self = shared_from_this(), request = parser_->release(),
                                        guard = boost::asio::make_work_guard(stream_.get_executor())]() mutable {
    const auto started = std::chrono::steady_clock::now();
    auto outcome = std::make_shared<Outcome>(self->core_.api.Handle(request, self->peer_));
    self->LogRequest(request, outcome->response, started);
    const bool close = !request.keep_alive();
    boost::asio::post(guard.get_executor(), [self, outcome, close] { self->OnHandled(std::move(*outcome), close); });
  });
}

// Runs on a pool thread. Answers from 500 up are logged as errors; the others need the debug
// level. The query string is cut from the path.
void HttpSession::LogRequest(const Request& request, const Response& response,
                             std::chrono::steady_clock::time_point started) {
  if (LogEnabled(LogLevel::Debug) || response.result_int() >= 500) {
    const double millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    LogLine(response.result_int() >= 500 ? LogLevel::Error : LogLevel::Debug, "request",
            {{"method", std::string(request.method_string())},
             {"path", std::string(request.target().substr(0, request.target().find('?')))},
             {"status", response.result_int()},
             {"ms", millis},
             {"peer", peer_}});
  }
}

void HttpSession::OnHandled(Outcome outcome, bool close) {
  if (outcome.stream) {
    // The read's timeout must not follow the stream into its new session, which sets its own for
    // writes.
    stream_.expires_never();
    auto session = std::make_shared<EventStreamSession>(std::move(stream_), core_, std::move(outcome.stream->node));
    session->Begin(outcome.stream->lastEventId);
    return;
  }
  Send(std::move(outcome.response), close);
}

void HttpSession::Send(Response response, bool close) {
  // During a stop even a client that asked for keep-alive is told that the connection closes.
  response.keep_alive(!close && !core_.stopping);
  // The write refers to the message until it ends, so the member keeps it alive; the handler reads
  // keep_alive before releasing it.
  response_ = std::make_shared<Response>(std::move(response));
  stream_.expires_after(kIdleTimeout);
  http::async_write(stream_, *response_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    const bool keepAlive = self->response_->keep_alive();
    self->response_.reset();
    if (error || !keepAlive) return self->Close();
    self->Read();
  });
}

void HttpSession::Close() {
  beast::error_code ignored;
  stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
  stream_.close();
}

}  // namespace manifesto::server
