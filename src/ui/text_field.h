// A single-line text entry: focus by a click, typing, a paste, a caret, backspace, and the end of
// the edit on Enter, Escape or a click elsewhere.
#pragma once

#include <cstddef>
#include <string>

#include "platform/event.h"
#include "platform/math_types.h"
#include "platform/renderer.h"
#include "ui/widget.h"

namespace manifesto::ui {

class Text;

class TextField : public Widget {
 public:
  explicit TextField(std::string id = {});

  Color backgroundColor{0.10f, 0.12f, 0.16f, 1};
  Color focusedOutlineColor{0.95f, 0.80f, 0.25f, 1};
  Color textColor{1, 1, 1, 1};
  Color caretColor{1, 1, 1, 1};
  FontKind font = FontKind::Text;
  // Reference pixels.
  float fontSize = 20;
  float cornerRadius = 6;

  // Raised with the value whenever an edit ends.
  Event<const std::string&> onEndEdit;

  const std::string& Value() const { return value_; }
  // Cut to the maximum length; the caret goes to the end.
  void SetValue(std::string value);
  // In code points; 0 allows any length.
  void SetMaxLength(std::size_t maxLength);
  // Shown while the value is empty; created on first use with the id of the field + "/placeholder".
  Text& Placeholder();
  bool IsEditing() const { return editing_; }
  // The caret's position in code points from the start.
  std::size_t CaretIndex() const;

  bool HandlesPointer() const override { return true; }
  bool TakesFocus() const override { return true; }
  void OnFocus() override;
  void OnBlur() override;
  void OnTextInput(char32_t codepoint) override;
  void OnKey(Key key) override;

 protected:
  void Advance(float realSeconds) override;
  void DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const override;

 private:
  void Insert(char32_t codepoint);
  void Paste();
  void EraseBeforeCaret();
  void MoveCaretLeft();
  void MoveCaretRight();
  void ValueChanged();

  std::string value_;
  std::size_t maxLength_ = 0;
  // A byte offset into the value, always at the start of a code point.
  std::size_t caret_ = 0;
  bool editing_ = false;
  // Real seconds since the caret last moved, for its blinking.
  float caretClock_ = 0;
  Text* placeholder_ = nullptr;
};

}  // namespace manifesto::ui
