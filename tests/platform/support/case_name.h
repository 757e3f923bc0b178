// Names each case of a parameterized test after the `name` field of its parameter.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace manifesto {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
    return tested.param.name;
  }
};

}  // namespace manifesto
