// Engines for tests: seeded, fixed 1/60 s frames, in-memory preferences; without drawing, or
// drawing into a renderer of the test's.
#pragma once

#include <functional>

#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input_state.h"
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

// The same, drawing every frame into `renderer`, which must outlive it, with input as a player's.
class DrawnTestEngine : public Engine {
 public:
  explicit DrawnTestEngine(Renderer& renderer) : Engine(Options(), Services(renderer)) {}

  // One fixed frame; `events` feed its fresh input snapshot first.
  void Frame(const std::function<void(InputState&)>& events = {}) {
    input().BeginFrame();
    if (events) events(input());
    RunFrame(Clock::kFixedStep);
  }
  // A press and, a frame later, a release at the point.
  void Tap(Vector2 at) {
    Frame([at](InputState& state) { state.OnPointerPressed(at); });
    Frame([at](InputState& state) { state.OnPointerReleased(at); });
  }
  // Fixed frames until `realSeconds` have passed.
  void RunFor(double realSeconds) {
    for (double passed = 0; passed < realSeconds; passed += Clock::kFixedStep) Frame();
  }
  // One frame with the key pressed, one with it released.
  void Press(Key key) {
    Frame([key](InputState& state) { state.OnKeyPressed(key); });
    Frame([key](InputState& state) { state.OnKeyReleased(key); });
  }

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
