// An engine with a recording null renderer and one interface canvas, driven frame by frame through the
// same input state the platform fills.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/input_state.h"
#include "platform/preferences.h"
#include "platform/utf8.h"
#include "support/test_engine.h"
#include "ui/canvas.h"
#include "ui/support/recording_renderer.h"

namespace manifesto::ui {

class InterfaceFixture : public ::testing::Test {
 protected:
  explicit InterfaceFixture(Vector2 windowSize = {1280, 720}) : renderer_(windowSize) {}

  // One frame; `events` feeds the frame's input as the platform would.
  void Frame(const std::function<void(InputState&)>& events = {}) { engine_.Frame(events); }
  void Frames(int count) {
    for (int index = 0; index < count; ++index) Frame();
  }
  void MoveTo(Vector2 point) {
    Frame([point](InputState& input) { input.OnPointerMoved(point); });
  }
  void Press(Vector2 point) {
    Frame([point](InputState& input) { input.OnPointerPressed(point); });
  }
  void Release(Vector2 point) {
    Frame([point](InputState& input) { input.OnPointerReleased(point); });
  }
  void Tap(Vector2 point) {
    Press(point);
    Release(point);
  }
  // Presses at `from`, moves to `to` in equal steps, one per frame, and releases there.
  void Drag(Vector2 from, Vector2 to, int steps = 10) {
    Press(from);
    for (int step = 1; step <= steps; ++step) MoveTo(Vector2::Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
    Release(to);
  }
  void Wheel(Vector2 point, float notches) {
    Frame([point, notches](InputState& input) {
      input.OnPointerMoved(point);
      input.OnWheel(notches);
    });
  }
  void PressKey(Key key) {
    Frame([key](InputState& input) {
      input.OnKeyPressed(key);
      input.OnKeyReleased(key);
    });
  }
  void Type(std::string_view text) {
    Frame([text](InputState& input) {
      std::size_t offset = 0;
      char32_t codepoint = 0;
      while (NextCodePoint(text, offset, codepoint)) input.OnTextInput(codepoint);
    });
  }

  Widget& Root() { return canvas_.Root(); }

  RecordingRenderer renderer_;
  DrawnTestEngine engine_{renderer_};
  Canvas& canvas_ = engine_.scenes().Instantiate<Canvas>("Interface");
};

}  // namespace manifesto::ui
