// Per-frame input snapshot: the one-frame flags, wheel, pinch and text clear when the next frame begins.
#include "platform/input_state.h"

namespace manifesto {

// Pointer position, held button, held keys and touch count carry over. Old characters stay in
// text_, but the zero count hides them.
void InputState::BeginFrame() {
  pressed_ = false;
  released_ = false;
  wheel_ = 0;
  pinchDelta_ = 0;
  keysPressed_.fill(false);
  textCount_ = 0;
}

void InputState::OnPointerMoved(Vector2 position) { pointer_ = position; }

// A press and release within one frame leave both flags set, so a quick tap is still seen.
void InputState::OnPointerPressed(Vector2 position) {
  pointer_ = position;
  held_ = true;
  pressed_ = true;
}

void InputState::OnPointerReleased(Vector2 position) {
  pointer_ = position;
  held_ = false;
  released_ = true;
}

void InputState::OnWheel(float delta) { wheel_ += delta; }

void InputState::OnKeyPressed(Key key) {
  if (!Known(key)) return;
  keysHeld_[Index(key)] = true;
  keysPressed_[Index(key)] = true;
}

void InputState::OnKeyReleased(Key key) {
  if (Known(key)) keysHeld_[Index(key)] = false;
}

// Characters beyond the sixteenth in a frame are dropped.
void InputState::OnTextInput(char32_t codepoint) {
  if (textCount_ < static_cast<int>(text_.size())) text_[static_cast<std::size_t>(textCount_++)] = codepoint;
}

}  // namespace manifesto
