/*
 * Maps an ideology to its entry in the score record and to the key of that entry. Both switches
 * must name the same field for an ideology, or its score and its key would part: Libertarianism
 * leads to capitalism in both, Capitalism to consumerism.
 */
#include "online/user_scores_data.h"

namespace manifesto {

UserScoreEntry* UserScoresData::Entry(IdeologyType ideology) {
  switch (ideology) {
    case IdeologyType::Communism: return &communism;
    case IdeologyType::Imperialism: return &imperialism;
    case IdeologyType::Anarchy: return &anarchy;
    case IdeologyType::Libertarianism: return &capitalism;
    case IdeologyType::FreedomMode: return nullptr;
    case IdeologyType::Ecologism: return &ecologizm;
    case IdeologyType::Militarism: return &militarizm;
    case IdeologyType::Pacifism: return &pacifism;
    case IdeologyType::Capitalism: return &consumerism;
  }
  // Reached only by a value outside the listed cases. Without a default label, compilers can warn
  // when a new ideology is left out.
  return nullptr;
}

const UserScoreEntry* UserScoresData::Entry(IdeologyType ideology) const {
  // The cast is sound because the other overload only takes an address and writes nothing.
  return const_cast<UserScoresData&>(*this).Entry(ideology);
}

std::optional<std::string_view> ScoreKey(IdeologyType ideology) {
  switch (ideology) {
    case IdeologyType::Communism: return "communism";
    case IdeologyType::Imperialism: return "imperialism";
    case IdeologyType::Anarchy: return "anarchy";
    case IdeologyType::Libertarianism: return "capitalism";
    case IdeologyType::FreedomMode: return std::nullopt;
    case IdeologyType::Ecologism: return "ecologizm";
    case IdeologyType::Militarism: return "militarizm";
    case IdeologyType::Pacifism: return "pacifism";
    case IdeologyType::Capitalism: return "consumerism";
  }
  return std::nullopt;
}

}  // namespace manifesto
