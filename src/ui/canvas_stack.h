// The canvases of an engine in drawing order: routes the pointer and keys from the top canvas
// down, draws from the bottom up, and keeps hover, press, drag and keyboard focus.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/event.h"
#include "platform/math_types.h"
#include "platform/scene_object.h"

namespace manifesto {
class Engine;
}

namespace manifesto::ui {

class Canvas;
class Widget;

class CanvasStack : public SceneObject {
 public:
  // Movement, in reference pixels, after which a press turns into a drag of a scroll list.
  static constexpr float kDragThreshold = 8;

  CanvasStack();

  // The engine's stack, created (and kept across scene loads) on first use.
  static CanvasStack& For(Engine& engine);

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  // Called when a canvas's sort order changes.
  void Reorder();
  // From the bottom (drawn first) to the top.
  std::span<Canvas* const> Canvases() const { return canvases_; }

  // Draws every active canvas of the layer once per frame, in sort order.
  void DrawCanvases(DrawLayer layer, Renderer& renderer);

  // The topmost widget under the point over every active canvas, or null.
  Widget* HitTest(Vector2 point);
  // Presses and releases the pointer at the widget's centre at once, as a tap there would;
  // false when something else would get the tap there (hidden, covered, not interactable).
  bool Click(Widget& widget);
  // Ends the widget's keyboard focus if it has it (a text field on Enter).
  void ReleaseFocus(Widget& widget);

  // Every press on a widget, and every release that clicks it (raised before its click, which may
  // destroy it): the tutorial times taps on what it points at with these.
  Event<Widget&> pointerPressed;
  Event<Widget&> pointerClicked;

  // A destroyed widget or a disabled canvas is dropped from the pointer state.
  void Forget(const Widget& widget);
  void ForgetCanvas(const Canvas& canvas);

  // The interface's input phase, before any Update: layout, animation steps, hover, press,
  // release (a click when released over the pressed widget), drags, the wheel, text input for
  // the focused widget and keyboard shortcuts; also sets whether the pointer is over the
  // interface. It runs even when no canvas is active, so the flag never goes stale.
  void EarlyUpdate() override;
  void OnDestroy() override;

 private:
  Widget* PointerTargetAt(Vector2 point);
  void UpdateHover(Widget* target);
  void BeginPress(Vector2 point);
  void ContinueDrag(Vector2 point);
  void EndPress(Vector2 point);
  void Scroll(Vector2 point, float notches);
  void RouteKeys();
  void SetFocus(Widget* widget);

  std::vector<Canvas*> canvases_;
  std::uint64_t drawnFrames_[2] = {UINT64_MAX, UINT64_MAX};
  Widget* hovered_ = nullptr;
  Widget* pressed_ = nullptr;
  Widget* dragTarget_ = nullptr;
  Widget* focused_ = nullptr;
  bool dragging_ = false;
  bool clickEligible_ = false;
  Vector2 pressPosition_;
  Vector2 lastPointer_;
};

}  // namespace manifesto::ui
