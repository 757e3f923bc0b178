// A blocking HTTP/1.1 client for tests, keeping one connection to a service on 127.0.0.1.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace manifesto::server::testing {

struct Reply {
  int status = 0;  // 0: the connection failed
  std::string body;
  std::map<std::string, std::string> headers;

  nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
};

class HttpClient {
 public:
  explicit HttpClient(std::uint16_t port) : port_(port) {}

  Reply Send(const std::string& method, const std::string& target, const std::string& body = "",
             const std::string& token = "", const std::map<std::string, std::string>& headers = {});

 private:
  std::uint16_t port_;
  boost::asio::io_context io_;
  std::optional<boost::asio::ip::tcp::socket> socket_;
  boost::beast::flat_buffer buffer_;
};

struct Player {
  std::string id;
  std::string token;
};
// Signs a new player in; throws when the service refuses.
Player SignIn(HttpClient& client);

// A whole bonus record with every count set to `count`.
std::string BonusRecord(int count, std::int64_t timeStamp = 0);
std::string ScoreRecord();

}  // namespace manifesto::server::testing
