// One HTTP/1.1 connection: reads requests, answers them, or hands the socket to a change stream.
#pragma once

#include "server/service_core.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <memory>
#include <optional>

namespace manifesto::server {

// Must be owned by a shared_ptr before Begin, because the handlers take shared_from_this.
class HttpSession final : public Session, public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(boost::asio::ip::tcp::socket socket, ServiceCore& core);
  ~HttpSession() override;

  void Begin();
  void Shutdown() override;

 private:
  void Read();
  void OnRead(boost::beast::error_code error);
  void LogRequest(const Request& request, const Response& response, std::chrono::steady_clock::time_point started);
  void OnHandled(Outcome outcome, bool close);
  void Send(Response response, bool close);
  void Close();

  boost::beast::tcp_stream stream_;
  ServiceCore& core_;
  std::string peer_;
  // Keeps bytes read past the end of one request for the next.
  boost::beast::flat_buffer buffer_;
  // Rebuilt for each request and emptied by release() when handling starts.
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  // Set only while an answer is being written.
  std::shared_ptr<Response> response_;
  // True while a read is pending, which tells Shutdown whether it may cancel.
  bool idle_ = false;
};

}  // namespace manifesto::server
