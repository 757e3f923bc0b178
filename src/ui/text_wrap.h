// Breaking UTF-8 text into lines that fit a width, as the renderer measures it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/renderer.h"

namespace manifesto::ui {

// Fills `lines` and returns the width of the widest, in pixels. Line breaks in the text always
// break; beyond that each paragraph breaks at spaces so that no line is wider than `maxWidth`,
// and a word wider than that on its own breaks between code points. Runs of spaces count as one.
// When given, `cutWordWidth` receives the width of the widest word that had to be cut, 0 for none.
float WrapText(Renderer& renderer, std::string_view text, const TextStyle& style, float maxWidth,
               std::vector<std::string>& lines, float* cutWordWidth = nullptr);

}  // namespace manifesto::ui
