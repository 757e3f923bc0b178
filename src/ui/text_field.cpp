// Editing of a single-line text field in UTF-8 and its drawing with a scrolled caret.
#include "ui/text_field.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/engine.h"
#include "platform/utf8.h"
#include "ui/canvas.h"
#include "ui/canvas_stack.h"
#include "ui/draw_context.h"
#include "ui/text.h"

namespace manifesto::ui {

namespace {

// Reference pixels between the frame and the text.
constexpr float kInnerMargin = 10;
// Real seconds the caret stays shown, then hidden.
constexpr float kCaretBlinkHalfPeriod = 0.5f;
constexpr std::string_view kLineSample = "Ag";

// In UTF-8 the bytes after a character's first one have 10 as their top bits: in C3 A9, A9 is a
// continuation byte and C3 is not.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

TextField::TextField(std::string id) : Widget(std::move(id)) { SetBlocksRaycasts(true); }

// The limit counts code points while the string is cut in bytes, so PrefixBytes converts between
// them. The caret goes to the end because its old byte offset may lie beyond the new value or
// inside a character.
void TextField::SetValue(std::string value) {
  value_ = std::move(value);
  if (maxLength_ > 0) value_.resize(PrefixBytes(value_, maxLength_));
  caret_ = value_.size();
  ValueChanged();
}

// Setting the value again applies the new limit to the text already there, and also moves the
// caret to the end. 0 means no limit.
void TextField::SetMaxLength(std::size_t maxLength) {
  maxLength_ = maxLength;
  SetValue(std::move(value_));
}

// Created on first use. The font size and colour are copied at that moment, so later changes to
// the field's own do not reach it.
Text& TextField::Placeholder() {
  if (!placeholder_) {
    placeholder_ = &Add<Text>(Id() + "/placeholder");
    placeholder_->SetBlocksRaycasts(false);
    placeholder_->SetFontSize(fontSize);
    placeholder_->SetWordWrap(false);
    placeholder_->SetVerticalAlignment(VerticalAlign::Middle);
    placeholder_->color = textColor.WithAlpha(textColor.a * 0.5f);
    // The same margin as in DrawSelf, so the placeholder starts where typed text will.
    placeholder_->Stretch({kInnerMargin, 0, kInnerMargin, 0});
    placeholder_->SetVisible(value_.empty());
  }
  return *placeholder_;
}

// caret_ is a byte offset, kept at the start of a character or at the end; callers get a count of
// characters. After the two-byte second letter of a word, offset 3 becomes index 2.
std::size_t TextField::CaretIndex() const { return CountCodePoints(std::string_view(value_).substr(0, caret_)); }

void TextField::OnFocus() {
  editing_ = true;
  caret_ = value_.size();
  caretClock_ = 0;
}

// Clearing editing_ before raising the event makes a second blur, even one caused by a subscriber,
// return at once, so each edit ends with one event.
void TextField::OnBlur() {
  if (!editing_) return;
  editing_ = false;
  onEndEdit.Raise(value_);
}

void TextField::OnTextInput(char32_t codepoint) {
  if (!editing_ || codepoint < 0x20 || codepoint == 0x7F) return;
  if (maxLength_ > 0 && CountCodePoints(value_) >= maxLength_) return;
  Insert(codepoint);
}

// A paste types the clipboard's characters one by one, so it keeps to the same rules: control
// characters (line breaks among them) are dropped and the length limit cuts it.
void TextField::Paste() {
  const ui::Canvas* canvas = OwningCanvas();
  if (!editing_ || !canvas) return;
  const std::string text = canvas->engine().textInput().ClipboardText();
  std::size_t offset = 0;
  char32_t codepoint = 0;
  while (NextCodePoint(text, offset, codepoint)) OnTextInput(codepoint);
}

void TextField::OnKey(Key key) {
  if (!editing_) return;
  switch (key) {
    case Key::Backspace: EraseBeforeCaret(); break;
    case Key::Paste: Paste(); break;
    case Key::Left: MoveCaretLeft(); break;
    case Key::Right: MoveCaretRight(); break;
    // Both keys end the edit and keep the text; Escape does not bring back the earlier value.
    case Key::Enter:
    case Key::Escape:
      // The stack is asked to release the focus it manages; a field outside any stack ends the
      // edit itself.
      if (CanvasStack* stack = OwningCanvas() ? OwningCanvas()->Stack() : nullptr) {
        stack->ReleaseFocus(*this);
      } else {
        OnBlur();
      }
      break;
    default: break;
  }
}

void TextField::Insert(char32_t codepoint) {
  char buffer[4];
  const std::size_t length = EncodeCodePoint(codepoint, buffer);
  value_.insert(caret_, buffer, length);
  caret_ += length;
  ValueChanged();
}

// Lets MoveCaretLeft find where the character starts, then erases up to the old caret, so a
// character of several bytes goes as a whole.
void TextField::EraseBeforeCaret() {
  if (caret_ == 0) return;
  const std::size_t end = caret_;
  MoveCaretLeft();
  value_.erase(caret_, end - caret_);
  ValueChanged();
}

void TextField::MoveCaretLeft() {
  if (caret_ == 0) return;
  do {
    --caret_;
  } while (caret_ > 0 && IsContinuationByte(value_[caret_]));
  caretClock_ = 0;
}

// NextCodePoint advances caret_ itself past one character; the decoded value is not needed.
void TextField::MoveCaretRight() {
  char32_t codepoint = 0;
  NextCodePoint(value_, caret_, codepoint);
  caretClock_ = 0;
}

// Has to follow every change of value_ to keep the placeholder in step. It raises no event:
// subscribers get the value from OnBlur.
void TextField::ValueChanged() {
  caretClock_ = 0;
  if (placeholder_) placeholder_->SetVisible(value_.empty());
}

void TextField::Advance(float realSeconds) { caretClock_ += realSeconds; }

void TextField::DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const {
  Renderer& renderer = context.renderer();
  const Rect rect = transform.Apply(LayoutRect());
  const float pixels = LayoutScale() * transform.scale;
  renderer.FillRoundedRect(rect, cornerRadius * pixels, Faded(backgroundColor, alpha));
  if (editing_) renderer.OutlineRect(rect, 2 * pixels, Faded(focusedOutlineColor, alpha));

  const float margin = kInnerMargin * pixels;
  const Rect inner{rect.x + margin, rect.y, std::max(0.0f, rect.width - 2 * margin), rect.height};
  const TextStyle style{font, fontSize * pixels, Faded(textColor, alpha), TextAlign::Left};
  const float lineHeight = renderer.MeasureText(kLineSample, style).y;
  const float top = rect.y + (rect.height - lineHeight) / 2;
  // The shift is worked out anew on each draw and not stored. With a caret at 230 in a box 200
  // wide, the text moves 30 left and the caret sits on the right edge.
  const float caretX = renderer.MeasureText(std::string_view(value_).substr(0, caret_), style).x;
  // The text slides left as the caret passes the right edge.
  const float shift = std::max(0.0f, caretX - inner.width);

  // Pushed after the frame is drawn, so only the text and caret are cut at the margins. It must be
  // matched by the PopClip below.
  context.PushClip(inner);
  if (!value_.empty()) renderer.DrawText(value_, {inner.x - shift, top}, style);
  // Shown in the first half of each one-second cycle: at 1.3 seconds the remainder is 0.3 and the
  // caret shows, at 0.7 it is hidden. Edits and caret moves reset the clock, so the caret stays
  // visible while typing.
  const bool caretShown = std::fmod(caretClock_, 2 * kCaretBlinkHalfPeriod) < kCaretBlinkHalfPeriod;
  if (editing_ && caretShown) {
    const float x = inner.x + caretX - shift;
    renderer.DrawLine({x, top}, {x, top + lineHeight}, std::max(1.0f, pixels), Faded(caretColor, alpha));
  }
  context.PopClip();
}

}  // namespace manifesto::ui
