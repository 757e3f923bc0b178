// A node of the interface tree: a stable id, visibility, interactivity, alpha, scale and an
// anchored rectangle in its parent, plus the pointer and key hooks the canvas stack calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input_state.h"
#include "platform/math_types.h"
#include "ui/visual_transform.h"

namespace manifesto {
class Engine;
}  // namespace manifesto

namespace manifesto::ui {

class Canvas;
class ChildLayout;
class DrawCache;
class DrawContext;
struct LayoutContext;

// Distances inward from each edge, in reference pixels.
struct Insets {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

class Widget {
 public:
  // Ids need to be unique only among the widgets visible at the same time ("menu/start").
  explicit Widget(std::string id = {});
  virtual ~Widget();
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  const std::string& Id() const { return id_; }
  Widget* Parent() const { return parent_; }
  Canvas* OwningCanvas() const { return canvas_; }
  // The engine of the scene its canvas lives in, whose tweens and texts it uses; null outside one.
  Engine* SceneEngine() const;

  // Tree. Children are drawn in order, so later ones are on top.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(AddChild(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Widget& AddChild(std::unique_ptr<Widget> child);
  // Destroys the child; does nothing for a widget that is not a child.
  void RemoveChild(const Widget& child);
  void RemoveAllChildren();
  // 0 is drawn first (bottom); an index past the end moves the child last (top).
  void SetSiblingIndex(std::size_t index);
  std::span<const std::unique_ptr<Widget>> Children() const { return children_; }
  // This widget or the first descendant with the id, depth first; visible ones are preferred.
  Widget* Find(std::string_view id);
  // Only among widgets whose own flag and every ancestor's up to this one are visible.
  Widget* FindVisible(std::string_view id);

  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible);
  // Visible itself, with every ancestor visible and the canvas active.
  bool IsVisibleInHierarchy() const;
  // A widget that is not interactable ignores the pointer and keys, and so do its descendants.
  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool IsInteractableInHierarchy() const;
  // Multiplies down the tree; clamped to [0, 1].
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  // Visual scale about the pivot (pop animations); layout ignores it, drawing and hits do not.
  float Scale() const { return scale_; }
  void SetScale(float scale);
  // Tween targets of the scale and the alpha: the animations of each replace one another, and
  // both are killed when the widget is destroyed.
  const void* ScaleAnimationTarget() const { return &scale_; }
  const void* AlphaAnimationTarget() const { return &alpha_; }
  // Whether the pointer over this widget counts as over the interface and stops there.
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  // While visible, takes every pointer event on the whole screen that nothing above it takes,
  // so nothing below it (in this canvas or lower ones) can be reached: for modal popups.
  bool IsModalBlocker() const { return modalBlocker_; }
  void SetModalBlocker(bool blocker) { modalBlocker_ = blocker; }

  // Anchors are fractions of the parent's content rectangle (0 left/top, 1 right/bottom);
  // offsets move the rectangle's top-left and bottom-right corners from their anchors, in
  // reference pixels; the pivot (fractions of the own rectangle) is the centre of scaling.
  void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
  void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);
  void SetPivot(Vector2 pivot);
  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 OffsetMin() const { return offsetMin_; }
  Vector2 OffsetMax() const { return offsetMax_; }
  Vector2 Pivot() const { return pivot_; }
  // A box of `size` whose pivot and anchor are both `anchor`, moved by `position`:
  // Place({1, 0}, {100, 40}, {-10, 10}) is a 100×40 box 10 pixels in from the top right corner.
  void Place(Vector2 anchor, Vector2 size, Vector2 position = {});
  // Fills the parent's content rectangle less the margins.
  void Stretch(Insets margins = {});
  // The pivot's position relative to the anchors, in reference pixels (what move tweens drive).
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  // Size beyond the anchored span, in reference pixels; the plain size when both anchors meet.
  Vector2 SizeDelta() const { return offsetMax_ - offsetMin_; }
  void SetSizeDelta(Vector2 size);
  // Moves the children's content rectangle inward.
  void SetPadding(Insets padding);
  const Insets& Padding() const { return padding_; }
  // Replaces anchoring of the children by a stacking layout; null restores anchoring.
  void SetChildLayout(std::unique_ptr<ChildLayout> layout);

  // In window pixels as of the last layout, before scale animations and scrolling.
  const Rect& LayoutRect() const { return rect_; }
  // In window pixels as drawn, after the scale of this widget and its ancestors and scrolling.
  Rect ScreenRect() const;
  VisualTransform ScreenTransform() const;

  // Asks the canvas to lay out again before the next input or drawing.
  void MarkLayoutDirty();
  // The same for a change that cannot move this widget or any other outside its subtree: only the
  // subtree is laid out again, unless its place depends on it (a stacking layout places it).
  void MarkSubtreeLayoutDirty();

  // Layout, called by the canvas and by stacking layouts. Rectangles are in window pixels.
  void LayoutInParent(const Rect& parentContent, const LayoutContext& context);
  void LayoutAt(const Rect& rect, const LayoutContext& context);
  // The size a stacking layout gives this widget when `availableWidth` pixels are offered.
  virtual Vector2 PreferredSize(float availableWidth, const LayoutContext& context);

  // Drawing and hit testing of the subtree; `parent` maps layout to screen for the parent.
  void DrawTree(DrawContext& context, const VisualTransform& parent, float parentAlpha) const;
  // The subtree is drawn from a texture of its rectangle, which is drawn again only when the
  // picture changes: for steady panels whose drawing stays inside their rectangle. Texts that
  // move every frame belong outside such a subtree.
  void SetDrawCached(bool cached);
  bool IsDrawCached() const { return drawCache_ != nullptr; }
  // Times the cached picture was drawn again; 0 when the subtree is not cached.
  std::uint64_t DrawCacheRedraws() const;
  // The topmost widget under the point that blocks raycasts, or a modal blocker; `clip` is the
  // screen area the subtree shows in (null: the whole screen).
  Widget* HitTest(Vector2 point, const VisualTransform& parent, const Rect* clip);
  // Per-frame animation step of every visible widget, in real seconds.
  void AdvanceTree(float realSeconds);

  // Pointer and key hooks, called by the canvas stack. Positions are in window pixels.
  virtual bool HandlesPointer() const { return false; }
  virtual bool HandlesDrag() const { return false; }
  virtual bool HandlesScroll() const { return false; }
  virtual bool TakesFocus() const { return false; }
  // A key that clicks this widget while it is visible and interactable; Key::Unknown for none.
  virtual Key Shortcut() const { return Key::Unknown; }
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDown(Vector2) {}
  virtual void OnPointerUp() {}
  virtual void OnClick() {}
  virtual void OnDragBegin(Vector2) {}
  virtual void OnDrag(Vector2 /*position*/, Vector2 /*delta*/) {}
  virtual void OnDragEnd() {}
  // Wheel notches, positive away from the player.
  virtual void OnScroll(float) {}
  virtual void OnFocus() {}
  virtual void OnBlur() {}
  virtual void OnTextInput(char32_t) {}
  virtual void OnKey(Key) {}

 protected:
  virtual void DrawSelf(DrawContext&, const VisualTransform&, float /*alpha*/) const {}
  // Runs once the own rectangle is known and before the children are laid out.
  virtual void OnLayout(const LayoutContext&) {}
  virtual void Advance(float /*realSeconds*/) {}
  virtual bool ClipsChildren() const { return false; }
  // Extra transform between this widget and its children (scrolling).
  virtual VisualTransform ContentTransform() const { return {}; }
  // Pixels per reference pixel at the last layout.
  float LayoutScale() const { return layoutScale_; }
  // The content rectangle the children are laid out in, in window pixels.
  Rect ContentRect() const;
  // What a stacking layout's children took at the last layout, in window pixels; zero without one.
  Vector2 ArrangedSize() const { return arrangedSize_; }

 private:
  friend class Canvas;
  friend class DrawCache;

  void DrawUncached(DrawContext& context, const VisualTransform& parent, float parentAlpha) const;
  void AttachToCanvas(Canvas* canvas);
  VisualTransform OwnTransform(const VisualTransform& parent) const;
  void FinishLayout(const LayoutContext& context);

  std::string id_;
  Widget* parent_ = nullptr;
  Canvas* canvas_ = nullptr;
  std::vector<std::unique_ptr<Widget>> children_;
  bool visible_ = true;
  bool interactable_ = true;
  bool blocksRaycasts_ = false;
  bool modalBlocker_ = false;
  float alpha_ = 1;
  float scale_ = 1;
  Vector2 anchorMin_{0, 0};
  Vector2 anchorMax_{1, 1};
  Vector2 offsetMin_;
  Vector2 offsetMax_;
  Vector2 pivot_{0.5f, 0.5f};
  Insets padding_;
  std::unique_ptr<ChildLayout> childLayout_;
  Rect rect_;
  Vector2 arrangedSize_;
  float layoutScale_ = 1;
  // Mutable: drawing, which is const, keeps the cached picture up to date.
  mutable std::unique_ptr<DrawCache> drawCache_;
};

}  // namespace manifesto::ui
