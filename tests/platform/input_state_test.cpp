// Input snapshot: one-frame flags, held state, accumulated wheel and pinch, keys and bounded text.
#include "platform/input_state.h"

#include <gtest/gtest.h>

#include <string>

namespace manifesto {
namespace {

// Feeds an InputState one frame at a time: BeginFrame opens the frame, On... calls deliver events,
// and the queries are checked before the next BeginFrame. The tests separate what BeginFrame
// clears (press and release flags, wheel, pinch, text) from what survives it (held state and
// pointer position). Googletest builds a new fixture for each test, so no input carries over
// between them. Text() copies just the first count elements of the returned buffer, so leftovers
// beyond count never reach a comparison.
class InputStateTest : public ::testing::Test {
 protected:
  std::u32string Text() const {
    int count = 0;
    const auto& text = input.TextThisFrame(count);
    return std::u32string(text.begin(), text.begin() + count);
  }

  InputState input;
};

TEST_F(InputStateTest, PressAndReleaseLastOneFrameWhileHeldLastsUntilRelease) {
  input.BeginFrame();
  input.OnPointerPressed({10, 20});
  EXPECT_TRUE(input.PointerPressedThisFrame());
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), Vector2(10, 20));

  input.BeginFrame();
  input.OnPointerMoved({15, 25});
  EXPECT_FALSE(input.PointerPressedThisFrame());
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), Vector2(15, 25));

  input.BeginFrame();
  input.OnPointerReleased({16, 26});
  EXPECT_TRUE(input.PointerReleasedThisFrame());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), Vector2(16, 26));

  // No event arrives in this frame, so BeginFrame alone must clear the release flag, while the
  // position stays at the last reported point.
  input.BeginFrame();
  EXPECT_FALSE(input.PointerReleasedThisFrame());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), Vector2(16, 26));
}

TEST_F(InputStateTest, ATapWithinOneFrameIsBothPressedAndReleased) {
  input.BeginFrame();
  input.OnPointerPressed({1, 1});
  input.OnPointerReleased({1, 1});
  EXPECT_TRUE(input.PointerPressedThisFrame());
  EXPECT_TRUE(input.PointerReleasedThisFrame());
  // A check of the held state alone would miss this tap, since it is already false when the frame
  // is read.
  EXPECT_FALSE(input.PointerHeld());
}

TEST_F(InputStateTest, WheelAndPinchAccumulateWithinAFrameAndReset) {
  input.BeginFrame();
  input.OnWheel(1);
  input.OnWheel(-0.25f);
  input.OnWheel(2);
  input.OnPinch(0.1f);
  input.OnPinch(0.05f);
  // Deltas are summed with their sign: 1 - 0.25 + 2 = 2.75.
  EXPECT_FLOAT_EQ(input.WheelDelta(), 2.75f);
  EXPECT_FLOAT_EQ(input.PinchDelta(), 0.15f);
  input.BeginFrame();
  EXPECT_EQ(input.WheelDelta(), 0);
  EXPECT_EQ(input.PinchDelta(), 0);
}

TEST_F(InputStateTest, AKeyIsPressedForOneFrameAndHeldUntilReleased) {
  input.BeginFrame();
  input.OnKeyPressed(Key::Space);
  EXPECT_TRUE(input.KeyPressedThisFrame(Key::Space));
  EXPECT_TRUE(input.KeyHeld(Key::Space));
  EXPECT_FALSE(input.KeyPressedThisFrame(Key::Escape));

  input.BeginFrame();
  input.OnKeyPressed(Key::Escape);
  input.OnKeyReleased(Key::Escape);
  // Space got no new event in this frame: its press flag is gone but it is still held. Escape is
  // the reverse, because a release does not take back the press flag of the same frame.
  EXPECT_FALSE(input.KeyPressedThisFrame(Key::Space));
  EXPECT_TRUE(input.KeyHeld(Key::Space));
  EXPECT_TRUE(input.KeyPressedThisFrame(Key::Escape));
  EXPECT_FALSE(input.KeyHeld(Key::Escape));

  input.BeginFrame();
  input.OnKeyReleased(Key::Space);
  EXPECT_FALSE(input.KeyHeld(Key::Space));
  EXPECT_FALSE(input.KeyPressedThisFrame(Key::Escape));
}

TEST_F(InputStateTest, KeysOutsideTheEnumerationAreIgnored) {
  // Both the events and the queries must accept these values without touching the state of a real
  // key.
  for (const Key key : {Key::Count, static_cast<Key>(200)}) {
    input.BeginFrame();
    input.OnKeyPressed(key);
    EXPECT_FALSE(input.KeyHeld(key));
    EXPECT_FALSE(input.KeyPressedThisFrame(key));
    input.OnKeyReleased(key);
  }
  EXPECT_FALSE(input.KeyHeld(Key::Unknown));
  EXPECT_FALSE(input.KeyHeld(Key::F11));
}

TEST_F(InputStateTest, TextOfAFrameKeepsItsOrderIsBoundedAndResets) {
  input.BeginFrame();
  for (char32_t codepoint : std::u32string(U"Привет")) input.OnTextInput(codepoint);
  EXPECT_EQ(Text(), U"Привет");

  input.BeginFrame();
  EXPECT_EQ(Text(), U"");
  const std::u32string longText = U"abcdefghijklmnopqrstuvwxyz";
  for (char32_t codepoint : longText) input.OnTextInput(codepoint);
  // Of the 26 letters the first 16 stay and the later ones are dropped; older text is not
  // overwritten.
  EXPECT_EQ(Text(), longText.substr(0, 16));

  input.BeginFrame();
  input.OnTextInput(U'z');
  EXPECT_EQ(Text(), U"z");
}

}  // namespace
}  // namespace manifesto
