// Per-frame snapshot of pointer, touch, wheel and keyboard input; filled by the platform, read by the game.
#pragma once

#include <array>
#include <cstdint>

#include "platform/math_types.h"

namespace manifesto {

// Keys the game reacts to; the platform maps its own key codes onto these.
enum class Key : std::uint8_t {
  Unknown, Escape, Space, Tab, Enter, Backspace, Left, Right, Up, Down,
  Digit1, Digit2, Digit3, P, M, N, F11,
  Paste,  // Ctrl+V
  Count
};

class InputState {
 public:
  // Called by the platform at the start of every frame, before it feeds the frame's events.
  void BeginFrame();

  // Platform side: events of this frame.
  void OnPointerMoved(Vector2 position);
  void OnPointerPressed(Vector2 position);
  void OnPointerReleased(Vector2 position);
  void OnWheel(float delta);
  void OnKeyPressed(Key key);
  void OnKeyReleased(Key key);
  void OnTouchCount(int count) { touchCount_ = count; }
  void OnPinch(float scaleDelta) { pinchDelta_ += scaleDelta; }
  void OnTextInput(char32_t codepoint);
  // A mouse pointer that moved inside the window hovers; a touch or leaving the window ends that.
  void OnHover(bool hovering) { hovering_ = hovering; }

  // Game side.
  Vector2 PointerPosition() const { return pointer_; }
  bool PointerHeld() const { return held_; }
  bool PointerPressedThisFrame() const { return pressed_; }
  bool PointerReleasedThisFrame() const { return released_; }
  // Desktop only: what lies under the pointer may be shown before any click.
  bool PointerHovering() const { return hovering_; }
  float WheelDelta() const { return wheel_; }
  float PinchDelta() const { return pinchDelta_; }
  int TouchCount() const { return touchCount_; }
  bool KeyHeld(Key key) const { return Known(key) && keysHeld_[Index(key)]; }
  bool KeyPressedThisFrame(Key key) const { return Known(key) && keysPressed_[Index(key)]; }
  const std::array<char32_t, 16>& TextThisFrame(int& count) const {
    count = textCount_;
    return text_;
  }

  // The interface layer sets this when the pointer is over one of its elements,
  // so that world taps under a panel are ignored.
  bool PointerOverInterfaceElement() const { return overInterface_; }
  void SetPointerOverInterfaceElement(bool over) { overInterface_ = over; }

 private:
  // A value outside the enumeration (Key::Count, a bad cast) is never held or pressed.
  static constexpr bool Known(Key key) { return key < Key::Count; }
  static constexpr std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

  Vector2 pointer_;
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
  bool overInterface_ = false;
  bool hovering_ = false;
  float wheel_ = 0;
  float pinchDelta_ = 0;
  int touchCount_ = 0;
  std::array<bool, static_cast<std::size_t>(Key::Count)> keysHeld_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> keysPressed_{};
  std::array<char32_t, 16> text_{};
  int textCount_ = 0;
};

}  // namespace manifesto
