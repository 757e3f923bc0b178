// One column or one row of children: sizes first, then positions along the main axis.
#include "ui/list_layout.h"

#include "ui/layout_context.h"
#include "ui/widget.h"

namespace manifesto::ui {

// Works in two passes because the alignment along the main axis needs the total length before the
// first child can be placed. Returns the space taken, gaps included, which may exceed the content
// rectangle.
Vector2 ListLayout::Arrange(std::span<const std::unique_ptr<Widget>> children, const Rect& content,
                            const LayoutContext& context) {
  const bool vertical = direction == ListDirection::Vertical;
  const float gap = spacing * context.scale;
  const float crossAvailable = vertical ? content.width : content.height;

  // Sizes are asked once: a wrapped text's height costs a measurement pass.
  sizes_.clear();
  float used = 0;
  float crossUsed = 0;
  for (const auto& child : children) {
    // Hidden children take neither space nor a gap. The second loop must skip by the same test, or
    // its index into the sizes would slip.
    if (!child->IsVisible()) continue;
    const Vector2 size = child->PreferredSize(content.width, context);
    sizes_.push_back(size);
    used += vertical ? size.y : size.x;
    const float cross = stretchCross ? crossAvailable : (vertical ? size.x : size.y);
    if (cross > crossUsed) crossUsed = cross;
  }
  // Gaps lie between children, not after the last: three children of 20 with a gap of 5 use 70.
  if (sizes_.size() > 1) used += gap * static_cast<float>(sizes_.size() - 1);

  float position = AlignedStart(mainAlignment, vertical ? content.y : content.x,
                                vertical ? content.height : content.width, used);
  std::size_t index = 0;
  for (const auto& child : children) {
    if (!child->IsVisible()) continue;
    const Vector2 size = sizes_[index++];
    const float main = vertical ? size.y : size.x;
    const float cross = stretchCross ? crossAvailable : (vertical ? size.x : size.y);
    const float crossStart = AlignedStart(crossAlignment, vertical ? content.x : content.y, crossAvailable, cross);
    const Rect rect = vertical ? Rect{crossStart, position, cross, main} : Rect{position, crossStart, main, cross};
    child->LayoutAt(rect, context);
    // The step after the last child includes a gap too, but the returned length comes from the sum
    // above.
    position += main + gap;
  }
  return vertical ? Vector2{crossUsed, used} : Vector2{used, crossUsed};
}

}  // namespace manifesto::ui
