// Engines for tests: seeded, fixed 1/60 s frames, in-memory preferences; without drawing, or
// drawing into a renderer of the test's.
#pragma once

#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/preferences.h"
#include "platform/renderer.h"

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

// The same, drawing every frame into `renderer`, which must outlive it.
class DrawnTestEngine : public Engine {
 public:
  explicit DrawnTestEngine(Renderer& renderer) : Engine(Options(), Services(renderer)) {}

 private:
  static EngineOptions Options() {
    EngineOptions options = TestEngineOptions();
    options.draw = true;
    return options;
  }
  static EngineServices Services(Renderer& renderer) {
    EngineServices services;
    services.renderer = &renderer;
    return services;
  }
};

}  // namespace manifesto
