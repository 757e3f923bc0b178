/*
 * Converts ideologies and difficulties to their names and back. Both directions use the same
 * tables, where a name's index is its enum value, so the tables must keep the enums' order.
 */
#include "game/ideology_item.h"

#include <array>
#include <cctype>

namespace manifesto {

namespace {
constexpr std::array<std::string_view, kIdeologyCount> kIdeologyNames = {
    "Communism", "Imperialism", "Anarchy", "Libertarianism", "FreedomMode",
    "Ecologism", "Militarism",  "Pacifism", "Capitalism"};
constexpr std::array<std::string_view, kDifficultyCount> kDifficultNames = {"Easy", "Normal", "Hard"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}
}  // namespace

std::string_view IdeologyTypeName(IdeologyType type) {
  const auto index = static_cast<std::size_t>(type);
  // A value outside the enum gives an empty name; a negative one becomes a huge index and is
  // caught by the same test.
  return index < kIdeologyNames.size() ? kIdeologyNames[index] : std::string_view{};
}

std::optional<IdeologyType> ParseIdeologyType(std::string_view name) {
  for (std::size_t i = 0; i < kIdeologyNames.size(); ++i) {
    if (EqualsIgnoringCase(kIdeologyNames[i], name)) return static_cast<IdeologyType>(i);
  }
  return std::nullopt;
}

std::string_view GameDifficultName(GameDifficult difficult) {
  const auto index = static_cast<std::size_t>(difficult);
  return index < kDifficultNames.size() ? kDifficultNames[index] : std::string_view{};
}

// "hard" matches "Hard" at index 2 and gives GameDifficult::Hard; an unknown or empty name gives
// nullopt.
std::optional<GameDifficult> ParseGameDifficult(std::string_view name) {
  for (std::size_t i = 0; i < kDifficultNames.size(); ++i) {
    if (EqualsIgnoringCase(kDifficultNames[i], name)) return static_cast<GameDifficult>(i);
  }
  return std::nullopt;
}

}  // namespace manifesto
