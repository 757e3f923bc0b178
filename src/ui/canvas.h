// A scene object holding one widget tree, scaled from the 1280×720 reference to the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math_types.h"
#include "platform/scene_object.h"
#include "ui/draw_context.h"
#include "ui/widget.h"

namespace manifesto::ui {

class CanvasStack;

class Canvas : public SceneObject {
 public:
  static constexpr Vector2 kReferenceSize{1280, 720};

  // Layers other than Interface and Overlay are logged and replaced by Interface. Among
  // canvases of one layer a higher sort order is drawn later and gets the pointer first.
  explicit Canvas(std::string name = "Canvas", DrawLayer layer = DrawLayer::Interface, int sortOrder = 0);
  ~Canvas() override;

  // Fills the window; its id is empty.
  Widget& Root() { return *root_; }
  const Widget& Root() const { return *root_; }
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int sortOrder);
  DrawLayer Layer() const override { return layer_; }
  // Window pixels per reference pixel as of the last layout.
  float Scale() const { return scale_; }
  // min(width / 1280, height / 720): the reference fits the window whole, so texts keep their
  // proportions from phone-size windows up to large monitors.
  static float ScaleFor(Vector2 windowSize);
  // Null before the canvas has woken, and after it or the stack is destroyed.
  CanvasStack* Stack() const { return stack_; }

  void MarkLayoutDirty() { layoutDirty_ = true; }
  // Only this widget's subtree is laid out again, in the rectangle it has: for a change that
  // leaves every other widget's place as it is.
  void MarkSubtreeLayoutDirty(Widget& widget);
  // Lays the tree out when it changed, the window was resized or the language changed.
  void LayoutIfNeeded();
  // The topmost widget under the point that blocks raycasts (or a modal blocker), if any.
  Widget* HitTest(Vector2 point);
  void DrawWidgets(Renderer& renderer);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Draw(Renderer& renderer) override;

 private:
  friend class CanvasStack;
  friend class Widget;

  void ForgetWidget(const Widget& widget);

  DrawLayer layer_;
  int sortOrder_;
  CanvasStack* stack_ = nullptr;
  bool layoutDirty_ = true;
  std::vector<Widget*> dirtySubtrees_;
  Vector2 laidOutSize_;
  std::string laidOutLanguage_;
  float scale_ = 1;
  DrawContext drawContext_;
  // Declared last: widgets report their destruction to the members above.
  std::unique_ptr<Widget> root_;
};

}  // namespace manifesto::ui
