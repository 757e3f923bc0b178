// A horizontal slider: a value between a minimum and a maximum set by pressing or dragging.
#pragma once

#include "platform/event.h"
#include "platform/math_types.h"
#include "ui/widget.h"

namespace manifesto::ui {

class Slider : public Widget {
 public:
  explicit Slider(std::string id = {}, float minimum = 0, float maximum = 1, float value = 0);

  Color trackColor{0.15f, 0.18f, 0.24f, 1};
  Color fillColor{0.95f, 0.80f, 0.25f, 1};
  Color handleColor{1, 1, 1, 1};
  Color disabledColor{0.35f, 0.35f, 0.35f, 1};
  // Reference pixels.
  float handleSize = 24;
  float trackThickness = 8;

  // Raised with the new value whenever it changes.
  Event<float> onValueChanged;

  float Value() const { return value_; }
  float Minimum() const { return minimum_; }
  float Maximum() const { return maximum_; }
  bool WholeNumbers() const { return wholeNumbers_; }
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  // A minimum above the maximum is logged and the two are swapped. The value is kept in range.
  void SetRange(float minimum, float maximum);
  // Rounds the value, and every later one, to the nearest whole number.
  void SetWholeNumbers(bool wholeNumbers);
  // Clamped into the range and rounded when whole; NaN counts as the minimum.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

  bool HandlesPointer() const override { return true; }
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(Vector2 position) override;
  void OnDrag(Vector2 position, Vector2 delta) override;

 protected:
  void DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const override;

 private:
  float Constrained(float value) const;
  float ValueAt(Vector2 position) const;

  float minimum_;
  float maximum_;
  float value_;
  bool wholeNumbers_ = false;
};

}  // namespace manifesto::ui
