/*
 * Speaks just enough HTTP and event-stream format over a raw socket to test the service's change
 * streams. The constructor sends the request and consumes the reply's head; Next then builds
 * events from the lines that follow. Both get their lines from ReadLine, which keeps unread bytes
 * in pending_ and gives up at a deadline.
 */
#include "server/support/event_stream_reader.h"

#include <boost/asio/write.hpp>

#include <poll.h>

namespace manifesto::server::testing {
using boost::asio::ip::tcp;

EventStreamReader::EventStreamReader(std::uint16_t port, const std::string& path, const std::string& token,
                                     std::optional<std::int64_t> lastEventId)
    : socket_(io_) {
  boost::system::error_code error;
  socket_.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port), error);
  if (error) {
    closed_ = true;
    return;
  }
  std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n";
  if (!token.empty()) request += "Authorization: Bearer " + token + "\r\n";
  if (lastEventId) request += "Last-Event-ID: " + std::to_string(*lastEventId) + "\r\n";
  request += "\r\n";
  boost::asio::write(socket_, boost::asio::buffer(request), error);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  auto statusLine = ReadLine(deadline);
  // In "HTTP/1.1 200" the code takes characters 9 to 11, so a shorter line cannot hold one and the
  // status stays 0.
  if (!statusLine || statusLine->size() < 12) return;
  status_ = std::stoi(statusLine->substr(9, 3));
  // Skips the headers up to the empty line. Body bytes that arrived with them stay in pending_ for
  // Next.
  while (auto header = ReadLine(deadline)) {
    if (header->empty()) break;
  }
}

std::optional<std::string> EventStreamReader::ReadLine(std::chrono::steady_clock::time_point deadline) {
  while (true) {
    const auto newline = pending_.find('\n');
    if (newline != std::string::npos) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    // Checked only after the search for a newline, so complete lines received before the close are
    // still handed out.
    if (closed_) return std::nullopt;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd descriptor{socket_.native_handle(), POLLIN, 0};
    // Waits only for the time left, so many small reads cannot stretch the caller's timeout.
    if (poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char buffer[4096];
    boost::system::error_code error;
    const auto read = socket_.read_some(boost::asio::buffer(buffer), error);
    if (error) {
      closed_ = true;
      continue;
    }
    pending_.append(buffer, read);
  }
}

std::optional<StreamEvent> EventStreamReader::Next(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  StreamEvent event;
  while (auto line = ReadLine(deadline)) {
    if (line->empty()) {
      // An empty line ends an event. One without data is dropped, though its id has already been
      // kept in lastId_.
      if (!event.data.empty()) return event;
      event = {};
      continue;
    }
    if (line->front() == ':') {
      sawComment_ = true;
      continue;
    }
    const auto colon = line->find(':');
    const std::string field = line->substr(0, colon);
    std::string value = colon == std::string::npos ? "" : line->substr(colon + 1);
    // Removes a single space after the colon, so "data: 5" gives "5" and further spaces stay part
    // of the value.
    if (!value.empty() && value.front() == ' ') value.erase(0, 1);
    if (field == "id") {
      event.id = value;
      lastId_ = value;
    } else if (field == "event") {
      event.event = value;
    } else if (field == "data") {
      event.data += value;
    }
  }
  return std::nullopt;
}

}  // namespace manifesto::server::testing
