// Reads a change stream the way a client would: one connection, events parsed from the raw lines.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace manifesto::server::testing {

struct StreamEvent {
  std::string id;
  std::string event;
  std::string data;
};

class EventStreamReader {
 public:
  // Opens the stream of `path`, sending Last-Event-ID when given; `status` holds the answer's code.
  EventStreamReader(std::uint16_t port, const std::string& path, const std::string& token,
                    std::optional<std::int64_t> lastEventId = std::nullopt);

  int Status() const { return status_; }
  // The next event with data; blocks at most `timeout`. `lastId` follows every id line, as a browser's does.
  std::optional<StreamEvent> Next(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // A comment line (": keep-alive") seen since the stream opened.
  bool SawComment() const { return sawComment_; }
  // True once the service closed the stream.
  bool Closed() const { return closed_; }
  const std::string& LastId() const { return lastId_; }

 private:
  std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point deadline);

  boost::asio::io_context io_;
  boost::asio::ip::tcp::socket socket_;
  std::string pending_;
  std::string lastId_;
  int status_ = 0;
  bool sawComment_ = false;
  bool closed_ = false;
};

}  // namespace manifesto::server::testing
