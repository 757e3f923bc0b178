// The parameters of a test run once under each ideology, its cases named after the ideology.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "game/ideology_item.h"

namespace manifesto {

inline auto EveryIdeology() {
  return ::testing::Values(IdeologyType::Communism, IdeologyType::Imperialism, IdeologyType::Anarchy,
                           IdeologyType::Libertarianism, IdeologyType::FreedomMode, IdeologyType::Ecologism,
                           IdeologyType::Militarism, IdeologyType::Pacifism, IdeologyType::Capitalism);
}

struct IdeologyCaseName {
  std::string operator()(const ::testing::TestParamInfo<IdeologyType>& tested) const {
    return std::string(IdeologyTypeName(tested.param));
  }
};

}  // namespace manifesto
