// Ideologies, difficulties and the authored record of an ideology.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace manifesto {

enum class IdeologyType {
  Communism = 0,
  Imperialism = 1,
  Anarchy = 2,
  Libertarianism = 3,
  FreedomMode = 4,
  Ecologism = 5,
  Militarism = 6,
  Pacifism = 7,
  Capitalism = 8,
};
inline constexpr int kIdeologyCount = 9;

enum class GameDifficult { Easy = 0, Normal = 1, Hard = 2 };
inline constexpr int kDifficultyCount = 3;

std::string_view IdeologyTypeName(IdeologyType type);
std::optional<IdeologyType> ParseIdeologyType(std::string_view name);
std::string_view GameDifficultName(GameDifficult difficult);
std::optional<GameDifficult> ParseGameDifficult(std::string_view name);  // "Easy" or "easy"

struct IdeologyItem {
  IdeologyType ideologyType = IdeologyType::Communism;
  // A glyph of the icon font, as its code point.
  char32_t icon = 0;
  std::string nameTerm;
  std::string descriptionTerm;
  std::string color;  // "#RRGGBB", the ideology's colour in lists and charts
};

}  // namespace manifesto
