// Lookup by id over the canvas stack, and clicks routed as taps.
#include "ui/widget_automation.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "ui/canvas.h"
#include "ui/canvas_stack.h"
#include "ui/text.h"
#include "ui/text_field.h"
#include "ui/widget.h"

namespace manifesto::ui {

// Looks widgets up by id over the canvas stack, and builds clicking on that lookup. The search
// makes two passes from the top canvas down, first for visible widgets on active canvases, then
// for anything with the id. Reading text is separate and walks a widget's own subtree.
Widget* FindWidget(Engine& engine, std::string_view id) {
  CanvasStack* stack = engine.Instance<CanvasStack>();
  if (!stack) return nullptr;
  const auto canvases = stack->Canvases();
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    if (!(*canvas)->IsActive()) continue;
    if (Widget* found = (*canvas)->Root().FindVisible(id)) return found;
  }
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    if (Widget* found = (*canvas)->Root().Find(id)) return found;
  }
  return nullptr;
}

bool ClickWidget(Engine& engine, std::string_view id) {
  Widget* widget = FindWidget(engine, id);
  if (!widget) {
    LogWarning("Click on \"" + std::string(id) + "\": no such widget");
    return false;
  }
  // A widget without a canvas, or a canvas without a stack, gives false here instead of a null
  // dereference.
  return widget->OwningCanvas() && widget->OwningCanvas()->Stack() && widget->OwningCanvas()->Stack()->Click(*widget);
}

std::string WidgetText(const Widget& widget) {
  if (const auto* text = dynamic_cast<const Text*>(&widget)) return text->DisplayedText();
  if (const auto* field = dynamic_cast<const TextField*>(&widget)) return field->Value();
  // Depth first in child order; a child that yields empty text does not end the search.
  for (const auto& child : widget.Children()) {
    if (std::string found = WidgetText(*child); !found.empty()) return found;
  }
  return {};
}

}  // namespace manifesto::ui
