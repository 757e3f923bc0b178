// A vertical list of items that clips them and scrolls by wheel and drag, stretching past its
// ends while dragged and settling back when let go.
#pragma once

#include <cstddef>

#include "platform/math_types.h"
#include "ui/list_layout.h"
#include "ui/widget.h"

namespace manifesto::ui {

class ScrollList : public Widget {
 public:
  explicit ScrollList(std::string id = {});

  Color background{0, 0, 0, 0};
  // Reference pixels per wheel notch.
  float wheelStep = 60;
  // Real seconds over which a list pulled past an end settles back (time constant).
  float elasticity = 0.1f;

  // The items are the children, stacked by this layout (spacing, alignment across).
  ListLayout& Items() { return *items_; }

  // Reference pixels from the top of the content to the top of the view; 0 shows the first item.
  float ScrollOffset() const { return offset_; }
  // Clamped into [0, MaxScrollOffset()]; ends any settling.
  void SetScrollOffset(float offset);
  // As of the last layout.
  float MaxScrollOffset() const;
  // 1 shows the top of the content, 0 its bottom.
  float NormalizedPosition() const;
  void SetNormalizedPosition(float position);
  // The smallest scroll that shows the descendant whole, or its top when it is taller than the view.
  void ScrollTo(const Widget& descendant);
  // The index counts visible items; an index past them is logged and ignored.
  void ScrollToItem(std::size_t index);

  bool HandlesDrag() const override { return true; }
  bool HandlesScroll() const override { return true; }
  void OnDragBegin(Vector2 position) override;
  void OnDrag(Vector2 position, Vector2 delta) override;
  void OnDragEnd() override;
  void OnScroll(float notches) override;

 protected:
  void DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const override;
  void Advance(float realSeconds) override;
  bool ClipsChildren() const override { return true; }
  VisualTransform ContentTransform() const override;

 private:
  float ViewHeight() const;
  float ContentHeight() const;
  // The offset shown for an unclamped one: beyond the ends the list follows ever more slowly.
  float Stretched(float offset) const;

  ListLayout* items_;
  float offset_ = 0;
  // While dragging: the offset the pointer alone asks for.
  float dragOffset_ = 0;
  bool dragging_ = false;
};

}  // namespace manifesto::ui
