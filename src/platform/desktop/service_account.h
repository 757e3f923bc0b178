// The player's account on the game's own service: an anonymous sign-in that issues a player id and a
// secret token. Both are kept in the data folder, readable only by the user, so the same player comes
// back after a restart; the token is sent in a header and never logged.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace manifesto {

// The address of a node: the base, then each segment percent-encoded, so a segment can never add a
// path, a query or another host.
std::string ServiceUrl(const std::string& base, const std::vector<std::string>& segments);

struct ServiceCredentials {
  std::string playerId;
  std::string token;
};

class ServiceAccount {
 public:
  using SignInDone = std::function<void(const std::string& error)>;

  // `identity` names the service in the credentials file ("embedded", or its address), so the
  // accounts of two services never mix.
  ServiceAccount(HttpClient& http, std::string baseUrl, std::string identity, std::string credentialsPath);

  HttpClient& http() { return http_; }
  const std::string& BaseUrl() const { return baseUrl_; }
  bool SignedIn() const { return !credentials_.playerId.empty(); }
  const std::string& PlayerId() const { return credentials_.playerId; }
  // The Authorization header of data requests.
  std::pair<std::string, std::string> AuthorizationHeader() const;

  // Uses the stored credentials when the service still knows them, else signs in anew and stores the
  // new ones. Callers that come while a sign-in is under way share its answer.
  void SignIn(SignInDone done);

 private:
  void Finish(const std::string& error);
  void SignInAnew();
  bool Store(std::string& error) const;

  HttpClient& http_;
  std::string baseUrl_;
  std::string identity_;
  std::string credentialsPath_;
  ServiceCredentials credentials_;
  std::vector<SignInDone> waiting_;
};

// Reads and writes the credentials file: a JSON object of identity to {"playerId", "token"},
// written through a temporary file with mode 0600. A file that does not read gives none.
std::vector<std::pair<std::string, ServiceCredentials>> ReadCredentialsFile(const std::string& path);
bool WriteCredentialsFile(const std::string& path, const std::vector<std::pair<std::string, ServiceCredentials>>& accounts,
                          std::string& error);

}  // namespace manifesto
