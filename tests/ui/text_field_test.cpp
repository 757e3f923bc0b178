// Text fields: focus, typing, the caret, maximum length and the end of an edit.
#include "ui/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/support/interface_fixture.h"
#include "ui/text.h"

namespace manifesto::ui {
namespace {

// Drives a text field with simulated clicks, keys and typed characters, then checks its value,
// caret and end-of-edit events. The field sits in the middle of the canvas, and each finished edit
// appends its value to a shared list. Input reaches the field only through frames, so a test first
// runs one and clicks the field before it types. The engine's recording text input shows whether
// typing is switched on and also supplies the clipboard.
class TextFieldTest : public InterfaceFixture {
 protected:
  TextFieldTest() {
    field_.Place({0.5f, 0.5f}, {300, 50});
    field_.onEndEdit.Add([this](const std::string& value) { ended_.push_back(value); });
  }
  void Focus() {
    Frame();
    Tap(field_.ScreenRect().Center());
  }

  // The cast is unchecked: it holds only while the test engine's text input really is a
  // RecordingTextInput.
  RecordingTextInput& textInput() { return static_cast<RecordingTextInput&>(engine_.textInput()); }

  TextField& field_ = Root().Add<TextField>("name");
  std::vector<std::string> ended_;
};

TEST_F(TextFieldTest, TypingNeedsFocusFromAClick) {
  Frame();
  Type("ignored");
  EXPECT_EQ(field_.Value(), "");
  Tap(field_.ScreenRect().Center());
  EXPECT_TRUE(field_.IsEditing());
  Type("Народ 1");
  EXPECT_EQ(field_.Value(), "Народ 1");
  // The caret counts code points, not bytes: five Cyrillic letters, a space and a digit make 7,
  // though they take 12 bytes in UTF-8.
  EXPECT_EQ(field_.CaretIndex(), 7u);
}

TEST_F(TextFieldTest, BackspaceAndArrowsWorkOnWholeCodePoints) {
  Focus();
  Type("añb");
  // The caret goes from 3 to 2, so Backspace removes the two-byte ñ whole and leaves it at 1.
  // Typing é then gives "aéb" with the caret at 2, and Right moves it past the b that the last
  // Backspace removes.
  PressKey(Key::Left);
  PressKey(Key::Backspace);
  EXPECT_EQ(field_.Value(), "ab");
  EXPECT_EQ(field_.CaretIndex(), 1u);
  Type("é");
  PressKey(Key::Right);
  PressKey(Key::Backspace);
  EXPECT_EQ(field_.Value(), "aé");
}

TEST_F(TextFieldTest, TheMaximumLengthCountsCodePoints) {
  field_.SetMaxLength(3);
  Focus();
  Type("ÄÖÜß");
  EXPECT_EQ(field_.Value(), "ÄÖÜ");
  // Setting a value from code is cut to the maximum as well, not only typing.
  field_.SetValue("abcdef");
  EXPECT_EQ(field_.Value(), "abc");
}

TEST_F(TextFieldTest, ControlCharactersAreNotTyped) {
  Focus();
  Frame([](InputState& input) {
    input.OnTextInput(U'a');
    input.OnTextInput(U'\t');
    // 0x7F lies above the printable ASCII range, so a check for codes below the space alone would
    // let it through.
    input.OnTextInput(0x7F);
  });
  EXPECT_EQ(field_.Value(), "a");
}

TEST_F(TextFieldTest, EnterEndsTheEditOnce) {
  Focus();
  Type("Kim");
  PressKey(Key::Enter);
  // The edit is already over here, so the second Enter must not report the value again.
  PressKey(Key::Enter);
  EXPECT_FALSE(field_.IsEditing());
  EXPECT_EQ(ended_, (std::vector<std::string>{"Kim"}));
}

TEST_F(TextFieldTest, AClickElsewhereEndsTheEdit) {
  Focus();
  Type("Lee");
  Tap({10, 10});
  EXPECT_FALSE(field_.IsEditing());
  EXPECT_EQ(ended_, (std::vector<std::string>{"Lee"}));
}

TEST_F(TextFieldTest, HidingTheFieldEndsTheEdit) {
  Focus();
  field_.SetVisible(false);
  Frame();
  // Nothing was typed, yet the end of the edit is still reported, and exactly once.
  EXPECT_EQ(ended_.size(), 1u);
}

// The platform delivers typed characters only while text input is on, so a field that never
// switches it on takes no typing at all.
TEST_F(TextFieldTest, TextInputIsOnExactlyWhileAFieldHasFocus) {
  Frame();
  EXPECT_FALSE(textInput().Active());
  Focus();
  EXPECT_TRUE(textInput().Active());
  EXPECT_EQ(textInput().Field().Center(), field_.ScreenRect().Center());
  PressKey(Key::Enter);
  EXPECT_FALSE(textInput().Active());
  Focus();
  Tap({10, 10});
  EXPECT_FALSE(textInput().Active());
  Focus();
  field_.SetVisible(false);
  Frame();
  EXPECT_FALSE(textInput().Active());
}

TEST_F(TextFieldTest, DestroyingTheFocusedFieldSwitchesTextInputOff) {
  TextField& other = Root().Add<TextField>("other");
  // Placed at the top edge, clear of the centred field_, so the tap reaches this one. A separate
  // field is removed so that the fixture's reference stays valid.
  other.Place({0.5f, 0}, {300, 50});
  Frame();
  Tap(other.ScreenRect().Center());
  ASSERT_TRUE(textInput().Active());
  Root().RemoveChild(other);
  Frame();
  EXPECT_FALSE(textInput().Active());
}

TEST_F(TextFieldTest, APasteTypesTheClipboardUnderTheSameRules) {
  field_.SetMaxLength(8);
  textInput().clipboard = "Лига\nЁлки и";
  PressKey(Key::Paste);
  EXPECT_EQ(field_.Value(), "");
  Focus();
  Type("1 ");
  PressKey(Key::Paste);
  // The line break is dropped without using up length: 2 typed code points, 4 from the first line
  // and 2 from the second reach the maximum of 8.
  EXPECT_EQ(field_.Value(), "1 ЛигаЁл");
  PressKey(Key::Backspace);
  EXPECT_EQ(field_.Value(), "1 ЛигаЁ");
}

TEST_F(TextFieldTest, ShortcutsWaitWhileAFieldHasFocus) {
  Button& button = Root().Add<Button>("pause");
  button.Place({0, 0}, {50, 50});
  button.SetShortcut(Key::Space);
  int clicks = 0;
  button.onClick.Add([&clicks] { ++clicks; });
  Focus();
  PressKey(Key::Space);
  EXPECT_EQ(clicks, 0);
  // Escape gives up the focus, so the same key now reaches the button.
  PressKey(Key::Escape);
  PressKey(Key::Space);
  EXPECT_EQ(clicks, 1);
}

TEST_F(TextFieldTest, ThePlaceholderShowsOnlyWhileEmpty) {
  Text& placeholder = field_.Placeholder();
  placeholder.SetLiteral("Your name");
  EXPECT_TRUE(placeholder.IsVisible());
  Focus();
  Type("x");
  EXPECT_FALSE(placeholder.IsVisible());
  PressKey(Key::Backspace);
  // The field still has focus here, so it is the empty value, not the loss of focus, that brings
  // the placeholder back.
  EXPECT_TRUE(placeholder.IsVisible());
}

}  // namespace
}  // namespace manifesto::ui
