// Pointer and key routing over all canvases, and their drawing order.
#include "ui/canvas_stack.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/input_state.h"
#include "platform/log.h"
#include "ui/canvas.h"
#include "ui/scroll_list.h"
#include "ui/widget.h"

namespace manifesto::ui {

namespace {

// Keeps the canvases sorted by layer and then sort order, walking them backwards for input and
// forwards for drawing. Once a frame it lays them out, then turns the pointer state into hover,
// press, drag and click calls, and the keys into text for the focused widget or shortcuts for the
// others. The widget pointers it holds between calls are not owned: Forget must clear them when a
// widget goes away, and the code leans on that after each callback.
bool DrawnBefore(const Canvas* a, const Canvas* b) {
  if (a->Layer() != b->Layer()) return a->Layer() < b->Layer();
  return a->SortOrder() < b->SortOrder();
}

// The first widget from `hit` up that answers `handles`, if it may be used; a widget that
// answers but is not interactable takes the event away from its ancestors.
template <class Predicate>
Widget* HandlerFrom(Widget* hit, Predicate handles) {
  for (Widget* widget = hit; widget; widget = widget->Parent()) {
    if (handles(*widget)) return widget->IsInteractableInHierarchy() ? widget : nullptr;
  }
  return nullptr;
}

// Searches the children last to first, so what is drawn on top wins, and tries the widget itself
// after them. A modal blocker lets its own subtree answer first, then sets blocked, which stops
// the search through everything behind it. A matching widget that is not interactable is passed
// over and the search goes on.
Widget* FindShortcut(Widget& widget, Key key, bool& blocked) {
  if (!widget.IsVisible()) return nullptr;
  const auto children = widget.Children();
  for (auto child = children.rbegin(); child != children.rend() && !blocked; ++child) {
    if (Widget* found = FindShortcut(**child, key, blocked)) return found;
  }
  if (blocked) return nullptr;
  if (widget.Shortcut() == key && widget.IsInteractableInHierarchy()) return &widget;
  if (widget.IsModalBlocker()) blocked = true;
  return nullptr;
}

}  // namespace

CanvasStack::CanvasStack() : SceneObject("CanvasStack") {}

CanvasStack& CanvasStack::For(Engine& engine) {
  if (CanvasStack* stack = engine.Instance<CanvasStack>()) return *stack;
  CanvasStack& stack = engine.scenes().Instantiate<CanvasStack>();
  stack.DontDestroyOnLoad();
  return stack;
}

void CanvasStack::Register(Canvas& canvas) {
  // Registering twice is harmless; a second entry would get input and drawing twice.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
  // After the canvases of equal order: the newest of them is on top.
  canvases_.insert(std::upper_bound(canvases_.begin(), canvases_.end(), &canvas, DrawnBefore), &canvas);
}

void CanvasStack::Unregister(Canvas& canvas) {
  ForgetCanvas(canvas);
  std::erase(canvases_, &canvas);
}

// The stable sort keeps canvases of equal order as they were, so the newer one stays on top.
void CanvasStack::Reorder() { std::stable_sort(canvases_.begin(), canvases_.end(), DrawnBefore); }

void CanvasStack::EarlyUpdate() {
  // Unscaled time keeps interface animations independent of the game's speed.
  const float realSeconds = engine().clock().UnscaledDeltaTime();
  for (Canvas* canvas : canvases_) {
    if (!canvas->IsActive()) continue;
    canvas->LayoutIfNeeded();
    canvas->Root().AdvanceTree(realSeconds);
  }
  // Without this a hidden or disabled field would go on swallowing the keys that shortcuts need.
  if (focused_ && !(focused_->IsVisibleInHierarchy() && focused_->IsInteractableInHierarchy())) SetFocus(nullptr);

  InputState& input = engine().input();
  const Vector2 pointer = input.PointerPosition();
  input.SetPointerOverInterfaceElement(HitTest(pointer) != nullptr);
  UpdateHover(PointerTargetAt(pointer));
  // A tap shorter than a frame brings the press and the release together; the press goes first.
  if (input.PointerPressedThisFrame()) BeginPress(pointer);
  if (input.PointerHeld() || input.PointerReleasedThisFrame()) ContinueDrag(pointer);
  if (input.PointerReleasedThisFrame()) EndPress(pointer);
  if (input.WheelDelta() != 0) Scroll(pointer, input.WheelDelta());
  lastPointer_ = pointer;
  RouteKeys();
}

void CanvasStack::DrawCanvases(DrawLayer layer, Renderer& renderer) {
  // Overlay uses slot 1 and Interface slot 0. Both start at UINT64_MAX, so frame 0 is not mistaken
  // for one already drawn.
  std::uint64_t& drawnFrame = drawnFrames_[layer == DrawLayer::Overlay ? 1 : 0];
  const std::uint64_t frame = engine().clock().FrameCount();
  if (drawnFrame == frame) return;
  drawnFrame = frame;
  for (Canvas* canvas : canvases_) {
    if (canvas->Layer() == layer && canvas->IsActive()) canvas->DrawWidgets(renderer);
  }
}

Widget* CanvasStack::HitTest(Vector2 point) {
  for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
    if (!(*canvas)->IsActive()) continue;
    if (Widget* hit = (*canvas)->HitTest(point)) return hit;
  }
  return nullptr;
}

bool CanvasStack::Click(Widget& widget) {
  if (!widget.IsVisibleInHierarchy()) {
    LogWarning("Click on \"" + widget.Id() + "\": it is hidden");
    return false;
  }
  for (Canvas* canvas : canvases_) {
    // The rectangle and hit test below need current positions, which a change made since the last
    // layout would have left stale.
    if (canvas->IsActive()) canvas->LayoutIfNeeded();
  }
  // A player would scroll an item into view before tapping it.
  for (Widget* ancestor = widget.Parent(); ancestor; ancestor = ancestor->Parent()) {
    if (auto* list = dynamic_cast<ScrollList*>(ancestor)) list->ScrollTo(widget);
  }
  const Vector2 point = widget.ScreenRect().Center();
  if (PointerTargetAt(point) != &widget) {
    LogWarning("Click on \"" + widget.Id() + "\": it is covered, not interactable or takes no clicks");
    return false;
  }
  BeginPress(point);
  EndPress(point);
  return true;
}

void CanvasStack::ReleaseFocus(Widget& widget) {
  if (focused_ == &widget) SetFocus(nullptr);
}

void CanvasStack::Forget(const Widget& widget) {
  if (hovered_ == &widget) hovered_ = nullptr;
  if (pressed_ == &widget) pressed_ = nullptr;
  if (focused_ == &widget) {
    focused_ = nullptr;
    engine().textInput().Stop();
  }
  if (dragTarget_ == &widget) {
    dragTarget_ = nullptr;
    dragging_ = false;
  }
}

void CanvasStack::ForgetCanvas(const Canvas& canvas) {
  // The list holds copies of the pointers, so Forget can clear the members during the loop, and a
  // widget that is both hovered and pressed is simply forgotten twice.
  for (Widget* widget : {hovered_, pressed_, focused_, dragTarget_}) {
    if (widget && widget->OwningCanvas() == &canvas) Forget(*widget);
  }
}

void CanvasStack::OnDestroy() {
  // A canvas that outlives the stack then draws itself and does not call back into it.
  for (Canvas* canvas : canvases_) canvas->stack_ = nullptr;
  canvases_.clear();
  hovered_ = pressed_ = focused_ = dragTarget_ = nullptr;
}

Widget* CanvasStack::PointerTargetAt(Vector2 point) {
  return HandlerFrom(HitTest(point), [](const Widget& widget) { return widget.HandlesPointer(); });
}

// Every step below that calls into widgets may run game callbacks that destroy widgets, so
// each one finds its widgets afresh and reads the members, which Forget keeps valid.

void CanvasStack::UpdateHover(Widget* target) {
  if (target == hovered_) return;
  Widget* previous = hovered_;
  // Stored before the exit call: if that handler destroys the new target, Forget clears the member
  // and the enter call is skipped.
  hovered_ = target;
  if (previous) previous->OnPointerExit();
  if (hovered_) hovered_->OnPointerEnter();
}

void CanvasStack::BeginPress(Vector2 point) {
  Widget* target = PointerTargetAt(point);
  Widget* focusTarget = target && target->TakesFocus() ? target : nullptr;
  if (focusTarget != focused_) {
    SetFocus(focusTarget);
    target = PointerTargetAt(point);
  }
  pressed_ = target;
  clickEligible_ = target != nullptr;
  pressPosition_ = point;
  lastPointer_ = point;
  dragging_ = false;
  dragTarget_ = HandlerFrom(HitTest(point), [](const Widget& widget) { return widget.HandlesDrag(); });
  if (pressed_) {
    pressed_->OnPointerDown(point);
    if (pressed_) pointerPressed.Raise(*pressed_);
  }
  // A widget that is its own drag target (a slider) follows the pointer from the first pixel.
  if (dragTarget_ && dragTarget_ == pressed_) {
    dragging_ = true;
    dragTarget_->OnDragBegin(point);
  }
}

void CanvasStack::ContinueDrag(Vector2 point) {
  if (!dragTarget_) return;
  if (!dragging_) {
    const Canvas* canvas = dragTarget_->OwningCanvas();
    // At scale 1.5 the threshold is 12 window pixels: a move of 12 is still a press, 13 becomes a
    // drag.
    const float threshold = kDragThreshold * (canvas ? canvas->Scale() : 1);
    if ((point - pressPosition_).Length() <= threshold) return;
    // The drag belongs to an ancestor (a scroll list), so the pressed button gives up its click.
    dragging_ = true;
    clickEligible_ = false;
    if (pressed_) {
      Widget* cancelled = pressed_;
      // Cleared before the call, so EndPress will not send this widget a second release.
      pressed_ = nullptr;
      cancelled->OnPointerUp();
    }
    if (dragTarget_) dragTarget_->OnDragBegin(pressPosition_);
    // Rewinding to the press position makes the first delta cover the distance spent reaching the
    // threshold: pressed at x 100 and now at 113, the list moves by 13.
    lastPointer_ = pressPosition_;
  }
  const Vector2 delta = point - lastPointer_;
  if (dragTarget_ && (delta.x != 0 || delta.y != 0)) dragTarget_->OnDrag(point, delta);
  lastPointer_ = point;
}

void CanvasStack::EndPress(Vector2 point) {
  if (dragTarget_) {
    Widget* dragged = dragTarget_;
    const bool wasDragging = dragging_;
    dragTarget_ = nullptr;
    dragging_ = false;
    if (wasDragging) dragged->OnDragEnd();
  }
  if (!pressed_) return;
  Widget* released = pressed_;
  pressed_ = nullptr;
  const bool click = clickEligible_ && PointerTargetAt(point) == released;
  clickEligible_ = false;
  released->OnPointerUp();
  // Last: a click handler may destroy the widget.
  if (click) {
    pointerClicked.Raise(*released);
    released->OnClick();
  }
}

void CanvasStack::Scroll(Vector2 point, float notches) {
  if (Widget* target = HandlerFrom(HitTest(point), [](const Widget& widget) { return widget.HandlesScroll(); })) {
    target->OnScroll(notches);
  }
}

void CanvasStack::RouteKeys() {
  InputState& input = engine().input();
  if (focused_) {
    int count = 0;
    const auto& text = input.TextThisFrame(count);
    // Focus is tested again for each character, since handling one may end it; the remaining
    // characters are then dropped.
    for (int index = 0; index < count && focused_; ++index) focused_->OnTextInput(text[static_cast<std::size_t>(index)]);
    // Typing owns the keyboard: no shortcut fires while a field has focus.
    for (int key = 1; key < static_cast<int>(Key::Count) && focused_; ++key) {
      if (input.KeyPressedThisFrame(static_cast<Key>(key))) focused_->OnKey(static_cast<Key>(key));
    }
    return;
  }
  for (int index = 1; index < static_cast<int>(Key::Count); ++index) {
    const Key key = static_cast<Key>(index);
    if (!input.KeyPressedThisFrame(key)) continue;
    Widget* target = nullptr;
    bool blocked = false;
    // Stops at the first canvas from the top that has a match or a modal blocker. The search is
    // repeated for each pressed key, because the previous click may have changed the widgets.
    for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend() && !target && !blocked; ++canvas) {
      if ((*canvas)->IsActive()) target = FindShortcut((*canvas)->Root(), key, blocked);
    }
    if (target) target->OnClick();
  }
}

// Typed characters arrive only while a widget that takes them has the focus: SDL would otherwise
// deliver every key as text too, and phones would keep their keyboard up.
void CanvasStack::SetFocus(Widget* widget) {
  if (widget == focused_) return;
  Widget* previous = focused_;
  focused_ = widget;
  if (previous) previous->OnBlur();
  if (focused_) {
    engine().textInput().Start(focused_->ScreenRect());
    focused_->OnFocus();
  } else {
    engine().textInput().Stop();
  }
}

}  // namespace manifesto::ui
