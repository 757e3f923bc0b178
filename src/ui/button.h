// A clickable background with hover, pressed and disabled colours, an optional label and
// icon, and an optional keyboard shortcut.
#pragma once

#include "platform/event.h"
#include "platform/input_state.h"
#include "platform/math_types.h"
#include "ui/widget.h"

namespace manifesto::ui {

class Icon;
class Text;

struct ButtonColors {
  Color normal{0.20f, 0.24f, 0.32f, 1};
  Color hover{0.28f, 0.33f, 0.43f, 1};
  Color pressed{0.14f, 0.17f, 0.23f, 1};
  Color disabled{0.20f, 0.20f, 0.20f, 0.5f};
};

class Button : public Widget {
 public:
  explicit Button(std::string id = {});

  ButtonColors colors;
  // Reference pixels.
  float cornerRadius = 8;

  // Raised by a click (press and release over the button) or the shortcut key.
  Event<> onClick;
  Event<> onHoverEnter;
  Event<> onHoverExit;

  // Created on first use, centred over the button; its id is the button's id + "/label".
  Text& Label();
  // An icon filling the button, or with `size` (reference pixels) a square at its left edge
  // with the label beside it.
  Icon& SetIcon(char32_t glyph, float size = 0);
  Icon* GetIcon() const { return icon_; }
  void SetShortcut(Key key) { shortcut_ = key; }

  bool IsHovered() const { return hovered_; }
  bool IsPressed() const { return pressed_; }
  // The background colour for the state the button is in.
  Color CurrentColor() const;

  bool HandlesPointer() const override { return true; }
  Key Shortcut() const override { return shortcut_; }
  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnPointerDown(Vector2 position) override;
  void OnPointerUp() override;
  void OnClick() override;

 protected:
  void DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const override;

 private:
  void PlaceLabel();

  Text* label_ = nullptr;
  Icon* icon_ = nullptr;
  float iconSize_ = 0;
  Key shortcut_ = Key::Unknown;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace manifesto::ui
