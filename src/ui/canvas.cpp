// Scaling to the window, layout when needed, and handing input and drawing to the canvas stack.
#include "ui/canvas.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "ui/canvas_stack.h"
#include "ui/layout_context.h"

namespace manifesto::ui {

namespace {

// Called while the canvas is being constructed, after its SceneObject base, so Name() is already
// usable although the name parameter has been moved from.
DrawLayer CheckedLayer(DrawLayer layer, const std::string& name) {
  if (layer == DrawLayer::Interface || layer == DrawLayer::Overlay) return layer;
  LogError("Canvas \"" + name + "\": only the Interface and Overlay layers hold canvases; using Interface");
  return DrawLayer::Interface;
}

}  // namespace

Canvas::Canvas(std::string name, DrawLayer layer, int sortOrder)
    : SceneObject(std::move(name)),
      layer_(CheckedLayer(layer, Name())),
      sortOrder_(sortOrder),
      root_(std::make_unique<Widget>()) {
  root_->AttachToCanvas(this);
}

Canvas::~Canvas() = default;

void Canvas::SetSortOrder(int sortOrder) {
  if (sortOrder_ == sortOrder) return;
  sortOrder_ = sortOrder;
  // Before Awake there is no stack; Register will then place the canvas by the new order.
  if (stack_) stack_->Reorder();
}

float Canvas::ScaleFor(Vector2 windowSize) {
  // The tighter axis decides: a 1920×1440 window gives min(1.5, 2) = 1.5 and leaves height to
  // spare.
  return std::min(windowSize.x / kReferenceSize.x, windowSize.y / kReferenceSize.y);
}

void Canvas::LayoutIfNeeded() {
  Renderer& renderer = engine().renderer();
  const Vector2 size = renderer.OutputSize();
  // A minimised window reports no size; the last layout stays until it comes back.
  if (size.x <= 0 || size.y <= 0) return;
  const Localization& localization = engine().localization();
  if (!layoutDirty_ && size == laidOutSize_ && localization.CurrentLanguage() == laidOutLanguage_) {
    if (dirtySubtrees_.empty()) return;
    const LayoutContext context{renderer, &localization, scale_};
    // Laying one out may mark another; the list is taken first.
    std::vector<Widget*> subtrees;
    // Marks made during these layouts land in the emptied member list and wait for the next call.
    subtrees.swap(dirtySubtrees_);
    for (Widget* widget : subtrees) widget->LayoutAt(widget->LayoutRect(), context);
    // The list's storage goes back for the next change, so that a steady level allocates nothing.
    subtrees.clear();
    // If new marks arrived, swapping would lose them, so the old storage is dropped instead.
    if (dirtySubtrees_.empty()) dirtySubtrees_.swap(subtrees);
    return;
  }
  // Cleared before the layout, so a mark made while it runs still causes another one. The subtree
  // marks go too, since laying out the root covers them.
  layoutDirty_ = false;
  dirtySubtrees_.clear();
  laidOutSize_ = size;
  laidOutLanguage_ = localization.CurrentLanguage();
  scale_ = ScaleFor(size);
  const LayoutContext context{renderer, &localization, scale_};
  root_->LayoutAt({0, 0, size.x, size.y}, context);
}

Widget* Canvas::HitTest(Vector2 point) { return root_->HitTest(point, {}, nullptr); }

void Canvas::DrawWidgets(Renderer& renderer) {
  // Catches changes made since the stack's own layout pass earlier in the frame.
  LayoutIfNeeded();
  drawContext_.Begin(renderer);
  root_->DrawTree(drawContext_, {}, 1);
}

void Canvas::Awake() {
  stack_ = &CanvasStack::For(engine());
  stack_->Register(*this);
}

void Canvas::OnDisable() {
  // The canvas stays registered, as the stack passes over inactive ones; only hover, press, focus
  // and drag pointers into it are dropped.
  if (stack_) stack_->ForgetCanvas(*this);
}

void Canvas::OnDestroy() {
  if (stack_) stack_->Unregister(*this);
  // The widgets are destroyed later, with root_; the null keeps ForgetWidget from calling the
  // stack then.
  stack_ = nullptr;
}

void Canvas::Draw(Renderer& renderer) {
  if (stack_) {
    // The first canvas of a layer to get here draws the whole layer in stack order; the stack
    // ignores the other calls of that frame.
    stack_->DrawCanvases(layer_, renderer);
  } else {
    DrawWidgets(renderer);
  }
}

void Canvas::MarkSubtreeLayoutDirty(Widget& widget) {
  // A pending full layout covers the widget already, and a second mark would lay it out twice.
  if (layoutDirty_ || std::find(dirtySubtrees_.begin(), dirtySubtrees_.end(), &widget) != dirtySubtrees_.end()) return;
  dirtySubtrees_.push_back(&widget);
}

void Canvas::ForgetWidget(const Widget& widget) {
  // The list holds raw pointers, so a widget that goes away must leave it before the next layout.
  std::erase(dirtySubtrees_, &widget);
  if (stack_) stack_->Forget(widget);
}

}  // namespace manifesto::ui
