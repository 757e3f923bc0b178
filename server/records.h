// The two player records the service stores and the checks every write passes.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace manifesto::server {

enum class RecordKind { Bonuses, Scores };

// Branch names are settings; the game's defaults are these.
struct BranchNames {
  std::string bonuses = "bonuses";
  std::string scores = "userScores";

  std::optional<RecordKind> Find(std::string_view branch) const;
};

// Each returns the reason a value is refused, or nothing when it has the record's shape.
std::optional<std::string> CheckRecord(RecordKind kind, const nlohmann::json& record);
std::optional<std::string> CheckChild(RecordKind kind, std::string_view key, const nlohmann::json& value);

bool IsRecordChild(RecordKind kind, std::string_view key);
// Children that hold a 32-bit count and so take an atomic increment.
bool IsCounterChild(RecordKind kind, std::string_view key);

// Display names and custom ideology names: 1 to `maxCharacters` code points, no control characters.
std::optional<std::string> CheckName(const std::string& name, std::size_t maxCharacters);

inline constexpr std::size_t kMaxIdeologyNameCharacters = 64;
inline constexpr std::size_t kMaxDisplayNameCharacters = 32;

}  // namespace manifesto::server
