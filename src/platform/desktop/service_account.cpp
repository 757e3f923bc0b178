/*
 * Signs the player in over HTTP and keeps the resulting id and token in a JSON file that can hold
 * several identities. While signed out, SignIn queues its caller; the first one starts the work,
 * either checking stored credentials with the service or, through SignInAnew, asking for new ones
 * and storing them. Both ways end in Finish, which answers the queued callers together. An empty
 * error string means success, and a non-empty player id is what marks the account as signed in.
 */
#include "platform/desktop/service_account.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/desktop/private_file.h"
#include "platform/log.h"

namespace manifesto {

std::string ServiceUrl(const std::string& base, const std::vector<std::string>& segments) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = base;
  for (const std::string& segment : segments) {
    url += '/';
    // Unsigned, because isalnum is undefined for negative values and c >> 4 has to index kHex; a
    // slash, 0x2F, becomes %2F.
    for (unsigned char c : segment) {
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
        url += static_cast<char>(c);
      } else {
        url += '%';
        url += kHex[c >> 4];
        url += kHex[c & 15];
      }
    }
  }
  return url;
}

std::vector<std::pair<std::string, ServiceCredentials>> ReadCredentialsFile(const std::string& path) {
  std::vector<std::pair<std::string, ServiceCredentials>> accounts;
  const auto text = ReadWholeFile(path);
  if (!text) return accounts;
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    LogWarning("The online account file " + path + " does not read; a new account is made");
    return accounts;
  }
  for (const auto& [identity, entry] : json.items()) {
    if (!entry.is_object() || !entry.contains("playerId") || !entry["playerId"].is_string() ||
        !entry.contains("token") || !entry["token"].is_string()) {
      continue;
    }
    accounts.emplace_back(identity, ServiceCredentials{entry["playerId"].get<std::string>(), entry["token"].get<std::string>()});
  }
  return accounts;
}

bool WriteCredentialsFile(const std::string& path, const std::vector<std::pair<std::string, ServiceCredentials>>& accounts,
                          std::string& error) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [identity, credentials] : accounts) {
    json[identity] = {{"playerId", credentials.playerId}, {"token", credentials.token}};
  }
  return WritePrivateFile(path, json.dump(), error);
}

ServiceAccount::ServiceAccount(HttpClient& http, std::string baseUrl, std::string identity, std::string credentialsPath)
    : http_(http), baseUrl_(std::move(baseUrl)), identity_(std::move(identity)), credentialsPath_(std::move(credentialsPath)) {}

std::pair<std::string, std::string> ServiceAccount::AuthorizationHeader() const {
  return {"Authorization", "Bearer " + credentials_.token};
}

void ServiceAccount::SignIn(SignInDone done) {
  if (SignedIn()) {
    done({});
    return;
  }
  waiting_.push_back(std::move(done));
  // An earlier caller's sign-in is under way, and its Finish will answer this one too.
  if (waiting_.size() > 1) return;
  ServiceCredentials stored;
  for (auto& [identity, credentials] : ReadCredentialsFile(credentialsPath_)) {
    if (identity == identity_) stored = credentials;
  }
  if (stored.playerId.empty()) {
    SignInAnew();
    return;
  }
  // The stored token is checked once: a service that lost its players answers 401, and then a new
  // account replaces it.
  HttpRequest check;
  // Just the outcome and status of this request matter; the body of its answer is not read.
  check.url = ServiceUrl(baseUrl_, {"api", "leaderboard", "global", "around-me"}) + "?count=0";
  check.headers.push_back({"Authorization", "Bearer " + stored.token});
  http_.Send(std::move(check), [this, stored](HttpResponse response) {
    // These answers say nothing about the token, so the stored account stays in the file and a
    // later SignIn checks it again.
    if (response.networkError || response.status == 429 || response.status >= 500) {
      Finish(response.error.empty() ? "the service did not answer" : response.error);
    } else if (response.status == 401) {
      LogWarning("The service no longer knows the stored player; signing in anew");
      SignInAnew();
    } else {
      credentials_ = stored;
      Finish({});
    }
  });
}

void ServiceAccount::SignInAnew() {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = ServiceUrl(baseUrl_, {"api", "signin"});
  http_.Send(std::move(request), [this](HttpResponse response) {
    if (!response.Succeeded()) {
      Finish(response.error.empty() ? "the sign-in was refused" : response.error);
      return;
    }
    const auto json = nlohmann::json::parse(response.body, nullptr, false);
    // An empty id is refused as well, since SignedIn could not tell it from being signed out.
    if (!json.is_object() || !json.contains("playerId") || !json["playerId"].is_string() || !json.contains("token") ||
        !json["token"].is_string() || json["playerId"].get<std::string>().empty()) {
      Finish("the sign-in answer does not read");
      return;
    }
    credentials_ = {json["playerId"].get<std::string>(), json["token"].get<std::string>()};
    std::string error;
    // The sign-in itself has succeeded, so a failed save is logged and is no error for the
    // callers.
    if (!Store(error)) LogWarning("The online account is kept for this run only: " + error);
    Finish({});
  });
}

bool ServiceAccount::Store(std::string& error) const {
  // The file is read again so that entries of other identities are written back beside the new
  // one.
  auto accounts = ReadCredentialsFile(credentialsPath_);
  std::erase_if(accounts, [this](const auto& entry) { return entry.first == identity_; });
  accounts.emplace_back(identity_, credentials_);
  return WriteCredentialsFile(credentialsPath_, accounts, error);
}

void ServiceAccount::Finish(const std::string& error) {
  // Emptied before the calls, so a callback that calls SignIn after a failure starts a new attempt
  // and does not change the list being walked.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& done : waiting) done(error);
}

}  // namespace manifesto
