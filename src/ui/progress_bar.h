// A bar with a background and a fill for a value from 0 to 1, optionally easing towards a new
// value over real time, so it animates while the game is paused.
#pragma once

#include "platform/event.h"
#include "platform/math_types.h"
#include "ui/widget.h"

namespace manifesto::ui {

class ProgressBar : public Widget {
 public:
  explicit ProgressBar(std::string id = {});

  Color backgroundColor{0.10f, 0.12f, 0.16f, 1};
  Color fillColor{0.95f, 0.80f, 0.25f, 1};
  // Reference pixels.
  float cornerRadius = 4;
  // Real seconds the fill takes to reach a new value; 0 shows it at once.
  float approachSeconds = 0;

  // Raised by a click on the bar; a bar without subscribers lets clicks go to its parent.
  Event<> onClick;

  // Clamped to [0, 1]; NaN counts as 0.
  void SetValue(float value);
  // Shows the value at once, whatever the approach time.
  void SetValueImmediately(float value);
  // The value last set.
  float Value() const { return target_; }
  // The value the fill shows now.
  float DisplayedValue() const { return shown_; }

  bool HandlesPointer() const override { return onClick.HasSubscribers(); }
  void OnClick() override { onClick.Raise(); }

 protected:
  void Advance(float realSeconds) override;
  void DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const override;

 private:
  float target_ = 0;
  float shown_ = 0;
  float start_ = 0;
  // Real seconds since the approach to the target began.
  float elapsed_ = 0;
};

}  // namespace manifesto::ui
