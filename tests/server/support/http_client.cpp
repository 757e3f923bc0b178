/*
 * Sends one request at a time over a kept connection and turns the answer into a Reply, then
 * builds sign-in and sample records for the tests on top of that. Send opens the socket when there
 * is none and drops it after an error or when the service will not keep it alive. Failures of the
 * connection come back as status 0 and do not throw; SignIn is the helper that throws.
 */
#include "server/support/http_client.h"

#include <boost/asio/connect.hpp>
#include <boost/beast/http.hpp>
#include <stdexcept>

namespace manifesto::server::testing {
namespace http = boost::beast::http;
using boost::asio::ip::tcp;

Reply HttpClient::Send(const std::string& method, const std::string& target, const std::string& body,
                       const std::string& token, const std::map<std::string, std::string>& headers) {
  http::request<http::string_body> request{http::string_to_verb(method), target, 11};
  request.set(http::field::host, "127.0.0.1");
  if (!token.empty()) request.set(http::field::authorization, "Bearer " + token);
  for (const auto& [name, value] : headers) request.set(name, value);
  request.body() = body;
  request.prepare_payload();
  // A connection the service closed is opened again once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    boost::system::error_code error;
    if (!socket_) {
      socket_.emplace(io_);
      socket_->connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port_), error);
      if (error) {
        socket_.reset();
        return {};
      }
      // Bytes left from the previous connection would otherwise be parsed as the start of the new
      // reply.
      buffer_.clear();
    }
    http::write(*socket_, request, error);
    http::response_parser<http::string_body> parser;
    parser.body_limit(64 * 1024 * 1024);
    // A reply to HEAD may announce a length but has no body, and without this the parser would
    // wait for one.
    if (method == "HEAD") parser.skip(true);
    if (!error) http::read(*socket_, buffer_, parser, error);
    // A kept connection may have been closed by the service since the last call, so the first
    // failure leads to one more try on a new socket.
    if (error) {
      socket_.reset();
      continue;
    }
    auto response = parser.release();
    Reply reply{static_cast<int>(response.result_int()), response.body(), {}};
    for (const auto& field : response) reply.headers[std::string(field.name_string())] = std::string(field.value());
    if (!response.keep_alive()) socket_.reset();
    return reply;
  }
  return {};
}

Player SignIn(HttpClient& client) {
  const auto reply = client.Send("POST", "/api/signin");
  const auto json = reply.Json();
  // Json() does not throw on a bad body but gives a value that is not an object, so both kinds of
  // failure end here.
  if (reply.status != 200 || !json.is_object()) throw std::runtime_error("sign-in refused: " + reply.body);
  return {json.value("playerId", ""), json.value("token", "")};
}

std::string BonusRecord(int count, std::int64_t timeStamp) {
  return nlohmann::json{{"addMoney", count},
                        {"maximumAppeal", count},
                        {"maximumPropaganda", count},
                        {"stopReaction", count},
                        {"timeStamp", timeStamp}}
      .dump();
}

std::string ScoreRecord() {
  nlohmann::json record = nlohmann::json::object();
  // These spellings are keys of the stored data, and tests address them in paths, as with
  // "/militarizm".
  for (const char* key : {"communism", "imperialism", "anarchy", "capitalism", "militarizm", "ecologizm", "pacifism",
                          "consumerism"}) {
    record[key] = {{"score", 0}, {"ideologyName", "-"}};
  }
  return record.dump();
}

}  // namespace manifesto::server::testing
