// Slider values from pointer positions, and drawing of its track, fill and handle.
#include "ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/renderer.h"
#include "ui/draw_context.h"

namespace manifesto::ui {

// The value starts at the minimum because SetRange constrains the current value before the
// requested one is applied.
Slider::Slider(std::string id, float minimum, float maximum, float value)
    : Widget(std::move(id)), minimum_(minimum), maximum_(maximum), value_(minimum) {
  SetBlocksRaycasts(true);
  SetRange(minimum, maximum);
  SetValueWithoutNotify(value);
}

float Slider::NormalizedValue() const {
  // A range of a single value has no width to divide by and puts the handle at the left end.
  return maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0;
}

void Slider::SetRange(float minimum, float maximum) {
  if (std::isnan(minimum) || std::isnan(maximum)) {
    LogError("Slider \"" + Id() + "\": a NaN range was ignored");
    return;
  }
  if (minimum > maximum) {
    LogError("Slider \"" + Id() + "\": minimum above maximum; the two were swapped");
    std::swap(minimum, maximum);
  }
  minimum_ = minimum;
  maximum_ = maximum;
  // Fits the old value into the new range and notifies if that changes it: a value of 8 becomes 5
  // when the range shrinks to 0 to 5.
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  wholeNumbers_ = wholeNumbers;
  SetValue(value_);
}

float Slider::Constrained(float value) const {
  if (std::isnan(value)) return minimum_;
  const float constrained = std::clamp(value, minimum_, maximum_);
  if (!wholeNumbers_) return constrained;
  const float lowest = std::ceil(minimum_);
  const float highest = std::floor(maximum_);
  // A range without a whole number in it keeps the plain value.
  return lowest <= highest ? std::clamp(std::round(constrained), lowest, highest) : constrained;
}

void Slider::SetValue(float value) {
  const float constrained = Constrained(value);
  // An unchanged value raises nothing, so a subscriber that sets the same value again does not
  // start a loop.
  if (constrained == value_) return;
  // Stored before the event, so that subscribers reading the slider see the new value.
  value_ = constrained;
  onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) { value_ = Constrained(value); }

// The reverse of the handle placement in DrawSelf. On a bar 220 wide with a handle of 20, the
// inset is 10 and the travel 200, so a pointer 60 from the left gives a quarter of the range.
// Positions beyond the travel give the nearest end.
float Slider::ValueAt(Vector2 position) const {
  // The handle's centre travels between half a handle in from each end.
  const Rect rect = ScreenRect();
  // A bar narrower than its handle has no travel left, and the fraction below falls back to 0.
  const float inset = std::min(handleSize * LayoutScale() * ScreenTransform().scale / 2, rect.width / 2);
  const float length = rect.width - 2 * inset;
  const float fraction = length > 0 ? std::clamp((position.x - rect.x - inset) / length, 0.0f, 1.0f) : 0;
  return minimum_ + fraction * (maximum_ - minimum_);
}

void Slider::OnPointerDown(Vector2 position) { SetValue(ValueAt(position)); }

// Uses the pointer's position and not its movement, so the handle stays under the pointer even
// after the value was clamped or rounded.
void Slider::OnDrag(Vector2 position, Vector2) { SetValue(ValueAt(position)); }

void Slider::DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const {
  Renderer& renderer = context.renderer();
  const Rect rect = transform.Apply(LayoutRect());
  const float pixels = LayoutScale() * transform.scale;
  const float handle = std::min(handleSize * pixels, rect.width);
  const float thickness = std::min(trackThickness * pixels, rect.height);
  const float centerY = rect.y + rect.height / 2;
  // The track is half a handle shorter at each end, matching ValueAt, so the handle stays inside
  // the widget at both extremes.
  const Rect track{rect.x + handle / 2, centerY - thickness / 2, std::max(0.0f, rect.width - handle), thickness};
  const bool interactable = IsInteractableInHierarchy();
  renderer.FillRoundedRect(track, thickness / 2, Faded(trackColor, alpha));
  // The fill ends at the handle's centre, and the handle is drawn last to cover that end.
  const float handleX = track.x + track.width * NormalizedValue();
  renderer.FillRoundedRect({track.x, track.y, handleX - track.x, thickness}, thickness / 2,
                           Faded(interactable ? fillColor : disabledColor, alpha));
  renderer.FillCircle({handleX, centerY}, handle / 2, Faded(interactable ? handleColor : disabledColor, alpha));
}

}  // namespace manifesto::ui
