// Player ids and secret tokens: random from OpenSSL, kept only as a SHA-256 hash, checked in constant time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace manifesto::server {

struct Credentials {
  std::string playerId;  // 32 hex digits
  std::string token;     // "<playerId>.<64 hex digits of secret>", shown to the player once
};

Credentials NewCredentials();

// The hash that is stored for a token's secret part.
std::string HashSecret(std::string_view secret);

struct ParsedToken {
  std::string playerId;
  std::string secret;
};
// Nothing unless the text has the token's form.
std::optional<ParsedToken> ParseToken(std::string_view token);

bool SecretMatches(std::string_view secret, std::string_view storedHash);

bool IsPlayerId(std::string_view text);

}  // namespace manifesto::server
