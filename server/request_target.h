// Splits a request target into decoded path segments and query parameters.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace manifesto::server {

struct RequestTarget {
  std::vector<std::string> segments;
  std::map<std::string, std::string> query;

  // Nothing when the target is not an absolute path or holds a bad escape, an empty or a dot segment.
  static std::optional<RequestTarget> Parse(std::string_view target);

  std::string Query(const std::string& name, const std::string& fallback = "") const;
};

}  // namespace manifesto::server
