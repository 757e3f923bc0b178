// What a widget needs while laying out: text measurement, translations and the canvas scale.
#pragma once

namespace manifesto {
class Localization;
class Renderer;
}  // namespace manifesto

namespace manifesto::ui {

struct LayoutContext {
  Renderer& renderer;
  // Null when no engine runs; texts then show their terms.
  const Localization* localization = nullptr;
  // Window pixels per reference pixel.
  float scale = 1;
};

}  // namespace manifesto::ui
