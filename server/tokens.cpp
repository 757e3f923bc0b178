/*
 * Makes player credentials and checks them later. NewCredentials joins a random id and a random
 * secret with a dot; ParseToken splits such a text back into the two, and SecretMatches hashes the
 * secret and compares it with a stored hash. Ids, secrets and hashes are lowercase hex throughout.
 */
#include "server/tokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace manifesto::server {
namespace {

constexpr std::size_t kIdBytes = 16;
constexpr std::size_t kSecretBytes = 32;

std::string Hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(count * 2, '0');
  for (std::size_t i = 0; i < count; ++i) {
    // High four bits first: byte 0x3a gives '3', then 'a'.
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  return out;
}

// `bytes` must not exceed the 64 of the buffer; the callers pass 16 and 32.
std::string RandomHex(std::size_t bytes) {
  std::array<unsigned char, 64> buffer{};
  if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("no random bytes");
  return Hex(buffer.data(), bytes);
}

bool IsLowerHex(std::string_view text, std::size_t length) {
  if (text.size() != length) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

Credentials NewCredentials() {
  Credentials credentials;
  credentials.playerId = RandomHex(kIdBytes);
  credentials.token = credentials.playerId + "." + RandomHex(kSecretBytes);
  return credentials;
}

std::string HashSecret(std::string_view secret) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(secret.data(), secret.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("hash failed");
  }
  return Hex(digest.data(), length);
}

std::optional<ParsedToken> ParseToken(std::string_view token) {
  // Splits at the first dot; a second one would land in the secret and fail its hex check.
  const auto dot = token.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const auto id = token.substr(0, dot);
  const auto secret = token.substr(dot + 1);
  if (!IsPlayerId(id) || !IsLowerHex(secret, kSecretBytes * 2)) return std::nullopt;
  return ParsedToken{std::string(id), std::string(secret)};
}

bool SecretMatches(std::string_view secret, std::string_view storedHash) {
  const std::string hash = HashSecret(secret);
  // Sizes are compared first because CRYPTO_memcmp reads hash.size() bytes from both sides.
  return hash.size() == storedHash.size() && CRYPTO_memcmp(hash.data(), storedHash.data(), hash.size()) == 0;
}

bool IsPlayerId(std::string_view text) { return IsLowerHex(text, kIdBytes * 2); }

}  // namespace manifesto::server
