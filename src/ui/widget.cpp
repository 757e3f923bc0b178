// The widget tree: ownership, anchored layout, drawing order and hit testing.
#include "ui/widget.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween_manager.h"
#include "ui/canvas.h"
#include "ui/child_layout.h"
#include "ui/draw_cache.h"
#include "ui/draw_context.h"
#include "ui/layout_context.h"

namespace manifesto::ui {

namespace {

// Searches depth first, a widget before its children, so the first match in tree order wins when
// an id is repeated. With visibleOnly a hidden widget cuts off its whole subtree, the starting
// widget included.
Widget* FindIn(Widget& widget, std::string_view id, bool visibleOnly) {
  if (visibleOnly && !widget.IsVisible()) return nullptr;
  if (widget.Id() == id) return &widget;
  for (const auto& child : widget.Children()) {
    if (Widget* found = FindIn(*child, id, visibleOnly)) return found;
  }
  return nullptr;
}

}  // namespace

Widget::Widget(std::string id) : id_(std::move(id)) {}

Widget::~Widget() {
  // Children go first, so the canvas never holds a pointer into a half-destroyed subtree.
  children_.clear();
  if (canvas_) canvas_->ForgetWidget(*this);
  // Ends the scale and alpha animations of this widget, so that no tween goes on writing to it
  // after it is gone.
  if (Engine* engine = SceneEngine()) {
    TweenManager& tweens = engine->tweens();
    tweens.Kill(ScaleAnimationTarget());
    tweens.Kill(AlphaAnimationTarget());
  }
}

// Null for a widget without a canvas or with one that is not in a scene, so callers have to check
// the result.
Engine* Widget::SceneEngine() const { return canvas_ && canvas_->InScene() ? &canvas_->engine() : nullptr; }

Widget& Widget::AddChild(std::unique_ptr<Widget> child) {
  if (!child) {
    LogError("Widget \"" + id_ + "\": a null child was not added");
    // The reference has to refer to something, so after a null child the caller goes on working
    // with this widget itself.
    return *this;
  }
  Widget& added = *child;
  added.parent_ = this;
  // Attaches the child's whole subtree, which may have been built before it had a canvas. The
  // reference stays valid below, because moving the pointer into the list does not move the
  // widget.
  added.AttachToCanvas(canvas_);
  children_.push_back(std::move(child));
  MarkLayoutDirty();
  return added;
}

void Widget::RemoveChild(const Widget& child) {
  const auto found = std::find_if(children_.begin(), children_.end(),
                                  [&child](const auto& candidate) { return candidate.get() == &child; });
  if (found == children_.end()) return;
  // Taken out of the list first: the destruction may end up asking the tree about itself.
  std::unique_ptr<Widget> doomed = std::move(*found);
  children_.erase(found);
  MarkLayoutDirty();
}

void Widget::RemoveAllChildren() {
  std::vector<std::unique_ptr<Widget>> doomed;
  // The list is emptied before the children are destroyed at the end of the function, so a
  // destructor that looks at this widget finds no half-destroyed children.
  doomed.swap(children_);
  MarkLayoutDirty();
}

// Sibling order is drawing order, with the last on top and hit first. The index counts the list
// without this widget: in A, B, C, moving A to 1 gives B, A, C. An index past the end means last,
// and a root ignores the call.
void Widget::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const auto current = std::find_if(siblings.begin(), siblings.end(),
                                    [this](const auto& candidate) { return candidate.get() == this; });
  std::unique_ptr<Widget> self = std::move(*current);
  siblings.erase(current);
  const std::size_t target = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(target), std::move(self));
  parent_->MarkLayoutDirty();
}

// Prefers a visible match, so a hidden widget with the same id earlier in the tree does not hide
// the one on screen.
Widget* Widget::Find(std::string_view id) {
  if (Widget* visible = FindVisible(id)) return visible;
  return FindIn(*this, id, false);
}

Widget* Widget::FindVisible(std::string_view id) { return FindIn(*this, id, true); }

void Widget::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  // Stacking layouts leave hidden children out.
  if (parent_) parent_->MarkLayoutDirty();
}

bool Widget::IsVisibleInHierarchy() const {
  for (const Widget* widget = this; widget; widget = widget->parent_) {
    if (!widget->visible_) return false;
  }
  // A widget without a canvas is judged by the visible flags of itself and its parents alone.
  return !canvas_ || canvas_->IsActive();
}

void Widget::SetInteractable(bool interactable) { interactable_ = interactable; }

bool Widget::IsInteractableInHierarchy() const {
  for (const Widget* widget = this; widget; widget = widget->parent_) {
    if (!widget->interactable_) return false;
  }
  return true;
}

void Widget::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

// A negative scale would turn transformed sizes negative. Scale and alpha are applied on top of
// layout, so neither setter marks the layout dirty.
void Widget::SetScale(float scale) { scale_ = scale < 0 ? 0 : scale; }

void Widget::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  MarkLayoutDirty();
}

void Widget::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
  offsetMin_ = offsetMin;
  offsetMax_ = offsetMax;
  MarkLayoutDirty();
}

void Widget::SetPivot(Vector2 pivot) {
  // The anchored position is kept, so the rectangle moves around its new pivot like a sprite's.
  const Vector2 position = AnchoredPosition();
  pivot_ = pivot;
  SetAnchoredPosition(position);
}

// The one anchor serves as both anchors and as the pivot, so position is the distance between
// matching points of widget and parent. Anchor {1, 1}, size {220, 44} and position {-24, -14} give
// offsets from {-244, -58} to {-24, -14}, measured from the parent's bottom right corner.
void Widget::Place(Vector2 anchor, Vector2 size, Vector2 position) {
  anchorMin_ = anchor;
  anchorMax_ = anchor;
  pivot_ = anchor;
  offsetMin_ = position - Vector2{size.x * anchor.x, size.y * anchor.y};
  offsetMax_ = offsetMin_ + size;
  MarkLayoutDirty();
}

void Widget::Stretch(Insets margins) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  offsetMin_ = {margins.left, margins.top};
  // The far offsets are measured from the parent's right and bottom edges, so a positive margin
  // has to be negated to point inwards.
  offsetMax_ = {-margins.right, -margins.bottom};
  MarkLayoutDirty();
}

Vector2 Widget::AnchoredPosition() const {
  const Vector2 size = SizeDelta();
  return offsetMin_ + Vector2{size.x * pivot_.x, size.y * pivot_.y};
}

void Widget::SetAnchoredPosition(Vector2 position) {
  const Vector2 shift = position - AnchoredPosition();
  offsetMin_ = offsetMin_ + shift;
  offsetMax_ = offsetMax_ + shift;
  MarkLayoutDirty();
}

// The pivot point stays where it is and the widget grows around it: with pivot 0.5, going from 100
// to 140 wide moves each side by 20.
void Widget::SetSizeDelta(Vector2 size) {
  const Vector2 position = AnchoredPosition();
  offsetMin_ = position - Vector2{size.x * pivot_.x, size.y * pivot_.y};
  offsetMax_ = offsetMin_ + size;
  MarkLayoutDirty();
}

void Widget::SetPadding(Insets padding) {
  padding_ = padding;
  MarkLayoutDirty();
}

void Widget::SetChildLayout(std::unique_ptr<ChildLayout> layout) {
  childLayout_ = std::move(layout);
  MarkLayoutDirty();
}

Rect Widget::ScreenRect() const { return ScreenTransform().Apply(rect_); }

// Combines the parents' transforms from the root down, including the content transform that a
// parent applies to its children. DrawUncached and HitTest build the same chain step by step, so a
// change in the order has to be made in all three.
VisualTransform Widget::ScreenTransform() const {
  const VisualTransform parent =
      parent_ ? parent_->ScreenTransform().Then(parent_->ContentTransform()) : VisualTransform{};
  return OwnTransform(parent);
}

void Widget::MarkLayoutDirty() {
  if (canvas_) canvas_->MarkLayoutDirty();
}

void Widget::MarkSubtreeLayoutDirty() {
  if (!canvas_) return;
  // A parent with a child layout may place siblings according to this widget's size, so the
  // shortcut holds only without one. Otherwise, and for a root, the whole canvas is laid out
  // again.
  if (parent_ && !parent_->childLayout_) {
    canvas_->MarkSubtreeLayoutDirty(*this);
  } else {
    canvas_->MarkLayoutDirty();
  }
}

// Anchors are fractions of the parent's content and offsets are reference pixels times the scale.
// In a parent 1000 wide at scale 2, anchors 0 and 1 with offsets 10 and -10 give 20 to 980.
// Offsets that cross give size 0 rather than a negative one.
void Widget::LayoutInParent(const Rect& parentContent, const LayoutContext& context) {
  const float scale = context.scale;
  const float left = parentContent.x + parentContent.width * anchorMin_.x + offsetMin_.x * scale;
  const float top = parentContent.y + parentContent.height * anchorMin_.y + offsetMin_.y * scale;
  const float right = parentContent.x + parentContent.width * anchorMax_.x + offsetMax_.x * scale;
  const float bottom = parentContent.y + parentContent.height * anchorMax_.y + offsetMax_.y * scale;
  LayoutAt({left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)}, context);
}

void Widget::LayoutAt(const Rect& rect, const LayoutContext& context) {
  // The rectangle and scale are stored before the calls below, because ContentRect works from them
  // when the children are laid out.
  rect_ = rect;
  layoutScale_ = context.scale;
  OnLayout(context);
  FinishLayout(context);
}

Vector2 Widget::PreferredSize(float, const LayoutContext& context) { return SizeDelta() * context.scale; }

void Widget::FinishLayout(const LayoutContext& context) {
  const Rect content = ContentRect();
  // A child layout takes over the placing of the children, and their LayoutInParent is not called
  // from here. Without one the arranged size is zero.
  if (childLayout_) {
    arrangedSize_ = childLayout_->Arrange(children_, content, context);
    return;
  }
  arrangedSize_ = {};
  for (const auto& child : children_) child->LayoutInParent(content, context);
}

Rect Widget::ContentRect() const {
  const float scale = layoutScale_;
  return {rect_.x + padding_.left * scale, rect_.y + padding_.top * scale,
          std::max(0.0f, rect_.width - (padding_.left + padding_.right) * scale),
          std::max(0.0f, rect_.height - (padding_.top + padding_.bottom) * scale)};
}

// Scaling is about the pivot point of the laid-out rectangle, so that point stays still on screen
// while the widget pops.
VisualTransform Widget::OwnTransform(const VisualTransform& parent) const {
  if (scale_ == 1) return parent;
  const Vector2 pivotPoint{rect_.x + rect_.width * pivot_.x, rect_.y + rect_.height * pivot_.y};
  return parent.Then(VisualTransform::ScaleAbout(pivotPoint, scale_));
}

void Widget::DrawTree(DrawContext& context, const VisualTransform& parent, float parentAlpha) const {
  // Alpha is multiplied down the tree, so at 0 no child could show either and the whole subtree is
  // skipped.
  if (!visible_ || parentAlpha * alpha_ <= 0) return;
  // While the context is already drawing into a cache, this widget's own cache is bypassed. If the
  // cache's Draw returns false, the subtree is drawn directly.
  if (drawCache_ && !context.IntoCache() && drawCache_->Draw(*this, context, parent, parentAlpha)) return;
  DrawUncached(context, parent, parentAlpha);
}

void Widget::SetDrawCached(bool cached) {
  // Asking for the current state again keeps the existing cache and its redraw count; switching
  // off discards both.
  if (cached == IsDrawCached()) return;
  drawCache_ = cached ? std::make_unique<DrawCache>() : nullptr;
}

std::uint64_t Widget::DrawCacheRedraws() const { return drawCache_ ? drawCache_->Redraws() : 0; }

void Widget::DrawUncached(DrawContext& context, const VisualTransform& parent, float parentAlpha) const {
  const float alpha = parentAlpha * alpha_;
  const VisualTransform transform = OwnTransform(parent);
  const Rect screen = transform.Apply(rect_);
  // Only the widget's own drawing is skipped when it is out of view. Its children are still
  // visited, because they may lie outside its rectangle.
  if (context.IsVisible(screen)) DrawSelf(context, transform, alpha);
  if (children_.empty()) return;
  const bool clips = ClipsChildren();
  if (clips) context.PushClip(screen);
  const VisualTransform childTransform = transform.Then(ContentTransform());
  for (const auto& child : children_) child->DrawTree(context, childTransform, alpha);
  if (clips) context.PopClip();
}

// Children are tried last to first, so the topmost one wins, and before the widget itself. Alpha
// and the interactable flag play no part, so a transparent or switched-off widget can still take
// the hit.
Widget* Widget::HitTest(Vector2 point, const VisualTransform& parent, const Rect* clip) {
  if (!visible_) return nullptr;
  const VisualTransform transform = OwnTransform(parent);
  const Rect screen = transform.Apply(rect_);
  if (!clip || clip->Contains(point)) {
    Rect childClip;
    const Rect* childClipPointer = clip;
    if (ClipsChildren()) {
      // A clipping widget narrows the clip to its own rectangle, so content scrolled out of view
      // cannot be hit. Without clipping, children can be hit outside the widget's bounds.
      childClip = clip ? Intersect(*clip, screen) : screen;
      childClipPointer = &childClip;
    }
    if (!childClipPointer || childClipPointer->Contains(point)) {
      const VisualTransform childTransform = transform.Then(ContentTransform());
      for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        if (Widget* hit = (*child)->HitTest(point, childTransform, childClipPointer)) return hit;
      }
    }
    if (blocksRaycasts_ && screen.Contains(point)) return this;
  }
  // A modal blocker takes whatever its children did not, even outside its own rectangle and the
  // clip.
  return modalBlocker_ ? this : nullptr;
}

// Time stands still for a hidden subtree. The child list is being iterated, so a child's Advance
// must not add or remove its siblings.
void Widget::AdvanceTree(float realSeconds) {
  if (!visible_) return;
  Advance(realSeconds);
  for (const auto& child : children_) child->AdvanceTree(realSeconds);
}

void Widget::AttachToCanvas(Canvas* canvas) {
  canvas_ = canvas;
  for (const auto& child : children_) child->AttachToCanvas(canvas);
}

}  // namespace manifesto::ui
