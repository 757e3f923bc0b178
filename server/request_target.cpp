/*
 * Splits the raw target first and decodes each piece afterwards, so an escaped '/', '&' or '='
 * cannot act as a separator. The path is read before the query, and a single bad piece in either
 * rejects the whole target.
 */
#include "server/request_target.h"

namespace manifesto::server {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Copies the text, turning each %XX into one byte: "%41" gives 4 * 16 + 1 = 65, an 'A'. The bytes
// are not checked to be valid UTF-8.
std::optional<std::string> Decode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // In "a%4" the '%' is at 1 and 1 + 2 reaches the size 3, so the cut-off escape is refused
      // before it is read.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else if (c == '+' && plusIsSpace) {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::optional<RequestTarget> RequestTarget::Parse(std::string_view target) {
  if (target.empty() || target.front() != '/') return std::nullopt;
  RequestTarget result;
  const auto question = target.find('?');
  const std::string_view path = target.substr(0, question);
  std::size_t start = 1;
  while (start <= path.size()) {
    const auto end = std::min(path.find('/', start), path.size());
    const auto raw = path.substr(start, end - start);
    if (raw.empty()) {
      // Only a trailing slash may leave an empty segment ("/" itself, "/leaderboard/").
      if (end != path.size()) return std::nullopt;
      break;
    }
    // A '+' in the path stays a plus; it means a space only in the query.
    auto segment = Decode(raw, false);
    // Tested after decoding, so that "%2e%2e" and "a%2Fb" are refused as well.
    if (!segment || segment->empty() || *segment == "." || *segment == ".." ||
        segment->find('/') != std::string::npos) {
      return std::nullopt;
    }
    result.segments.push_back(std::move(*segment));
    // For "/a/" this gives 3, the size of the path, so one more round sees the empty end; for "/a"
    // it passes the size and the loop ends.
    start = end + 1;
  }
  if (question != std::string_view::npos) {
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
      const auto amp = query.find('&');
      const auto pair = query.substr(0, amp);
      query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
      if (pair.empty()) continue;
      const auto equals = pair.find('=');
      auto name = Decode(pair.substr(0, equals), true);
      auto value = Decode(equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1), true);
      if (!name || !value) return std::nullopt;
      // emplace keeps the first value of a repeated name.
      result.query.emplace(std::move(*name), std::move(*value));
    }
  }
  return result;
}

std::string RequestTarget::Query(const std::string& name, const std::string& fallback) const {
  const auto found = query.find(name);
  return found == query.end() ? fallback : found->second;
}

}  // namespace manifesto::server
