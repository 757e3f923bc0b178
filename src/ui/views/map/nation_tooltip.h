// The nation under a desktop mouse pointer: its name and its followers' share, in a small panel
// beside the pointer that keeps inside the window.
#pragma once

#include <cstdint>
#include <string>

#include "platform/math_types.h"
#include "ui/panel.h"
#include "ui/views/common/number_format.h"

namespace manifesto {

class Nation;

namespace ui {
class Text;
}

class NationTooltip : public ui::Panel {
 public:
  static constexpr Vector2 kSize{300, 60};
  // Reference pixels between the pointer and the panel's corner.
  static constexpr float kPointerGap = 18;

  // Children ids start with `id` + "/".
  explicit NationTooltip(std::string id);

  // `pointer` in window pixels, `canvasSize` the canvas in reference pixels and `scale` its
  // pixels per reference pixel.
  void ShowFor(const Nation& nation, Vector2 pointer, Vector2 canvasSize, float scale, const NumberCulture& culture);
  void Hide();
  const Nation* ShownNation() const { return IsVisible() ? nation_ : nullptr; }

 private:
  ui::Text* name_ = nullptr;
  ui::Text* share_ = nullptr;
  const Nation* nation_ = nullptr;
  // The followers as last shown; the texts' buffers are reused.
  double shownFollowers_ = -1;
  std::string count_;
  std::string percent_;
};

}  // namespace manifesto
