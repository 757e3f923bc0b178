// Scrolling, stretching past the ends and settling back, and scrolling an item into view.
#include "ui/scroll_list.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/log.h"
#include "platform/renderer.h"
#include "ui/draw_context.h"
#include "ui/list_layout.h"

namespace manifesto::ui {

namespace {

// How hard an over-pulled list resists, as a fraction of the view per pixel pulled.
constexpr float kStretchResistance = 0.55f;
// Reference pixels from an end at which settling snaps to it.
constexpr float kSettleSnap = 0.5f;

}  // namespace

ScrollList::ScrollList(std::string id) : Widget(std::move(id)) {
  SetBlocksRaycasts(true);
  auto layout = std::make_unique<ListLayout>();
  // The plain pointer is taken before ownership moves to the widget. It stays valid as long as
  // this layout remains the child layout.
  items_ = layout.get();
  SetChildLayout(std::move(layout));
}

// Layout rectangles are in window pixels; scrolling is reckoned in reference pixels, hence the
// division.
float ScrollList::ViewHeight() const { return LayoutRect().height / LayoutScale(); }

float ScrollList::ContentHeight() const { return ArrangedSize().y / LayoutScale() + Padding().top + Padding().bottom; }

// Content shorter than the view leaves nothing to scroll, so the range is 0 and not negative.
float ScrollList::MaxScrollOffset() const { return std::max(0.0f, ContentHeight() - ViewHeight()); }

void ScrollList::SetScrollOffset(float offset) {
  offset_ = std::isnan(offset) ? 0 : std::clamp(offset, 0.0f, MaxScrollOffset());
  dragOffset_ = offset_;
}

float ScrollList::NormalizedPosition() const {
  const float range = MaxScrollOffset();
  // The position runs against the offset, so offset 0 is position 1. A list that cannot scroll
  // reports 1, which also avoids dividing by zero.
  return range > 0 ? 1 - std::clamp(offset_ / range, 0.0f, 1.0f) : 1;
}

void ScrollList::SetNormalizedPosition(float position) { SetScrollOffset((1 - position) * MaxScrollOffset()); }

// Layout rectangles do not contain the scroll, which is applied in ContentTransform, so top and
// bottom are offsets within the content. With a view of 300 at offset 100, an item from 350 to 450
// ends below 400, and the offset becomes 150. An item already in full view changes nothing.
void ScrollList::ScrollTo(const Widget& descendant) {
  const float scale = LayoutScale();
  const float top = (descendant.LayoutRect().y - LayoutRect().y) / scale;
  const float bottom = top + descendant.LayoutRect().height / scale;
  const float view = ViewHeight();
  if (top < offset_ || bottom - top > view) {
    SetScrollOffset(top);
  } else if (bottom > offset_ + view) {
    SetScrollOffset(bottom - view);
  }
}

void ScrollList::ScrollToItem(std::size_t index) {
  std::size_t visibleIndex = 0;
  for (const auto& child : Children()) {
    if (!child->IsVisible()) continue;
    if (visibleIndex++ == index) {
      ScrollTo(*child);
      return;
    }
  }
  LogWarning("Scroll list \"" + Id() + "\": no item " + std::to_string(index) + " to scroll to");
}

// The overshoot starts at 0 and approaches one view height without reaching it: in a view of 400,
// pulling 100 past an end shows about 48.
float ScrollList::Stretched(float offset) const {
  const float view = std::max(1.0f, ViewHeight());
  auto rubber = [view](float over) { return (1 - 1 / (over * kStretchResistance / view + 1)) * view; };
  const float maximum = MaxScrollOffset();
  if (offset < 0) return -rubber(-offset);
  if (offset > maximum) return maximum + rubber(offset - maximum);
  return offset;
}

void ScrollList::OnDragBegin(Vector2) {
  dragging_ = true;
  dragOffset_ = offset_;
}

// The pull adds up unstretched and is stretched afresh on each move, so moving the pointer back
// retraces the same path. Dividing by both scales turns screen movement into reference pixels.
void ScrollList::OnDrag(Vector2, Vector2 delta) {
  // The content follows the pointer: pulling up shows what is further down.
  dragOffset_ -= delta.y / (LayoutScale() * ScreenTransform().scale);
  offset_ = Stretched(dragOffset_);
}

void ScrollList::OnDragEnd() { dragging_ = false; }

// Going through SetScrollOffset clamps the result, so the wheel stops at the ends without
// stretching.
void ScrollList::OnScroll(float notches) { SetScrollOffset(offset_ - notches * wheelStep); }

void ScrollList::Advance(float realSeconds) {
  if (dragging_) return;
  // The target is the nearest valid offset, so this also brings the list back when its content has
  // become shorter.
  const float target = std::clamp(offset_, 0.0f, MaxScrollOffset());
  if (offset_ == target) return;
  // Exponential decay makes the speed independent of the frame rate: after 0.1 seconds at the
  // default elasticity about 37% of the overshoot is left. The lower bound keeps an elasticity of
  // 0 from dividing by zero.
  offset_ = target + (offset_ - target) * std::exp(-realSeconds / std::max(elasticity, 0.001f));
  if (std::abs(offset_ - target) < kSettleSnap) offset_ = target;
  dragOffset_ = offset_;
}

VisualTransform ScrollList::ContentTransform() const {
  // Scrolling moves the content by a transform, without laying the items out again; a larger
  // offset shifts it up.
  return VisualTransform::Translate({0, -offset_ * LayoutScale()});
}

void ScrollList::DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const {
  if (background.a > 0) context.renderer().FillRect(transform.Apply(LayoutRect()), Faded(background, alpha));
}

}  // namespace manifesto::ui
