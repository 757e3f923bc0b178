// An engine for level tests: seeded, fixed 1/60 s frames, no drawing, in-memory preferences.
#pragma once

#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/preferences.h"

namespace manifesto {

inline EngineOptions TestEngineOptions() {
  EngineOptions options;
  options.seed = 1;
  options.fixedStep = true;
  options.draw = false;
  return options;
}

class TestEngine : public Engine {
 public:
  TestEngine() : Engine(TestEngineOptions(), EngineServices{}) {}
};

}  // namespace manifesto
