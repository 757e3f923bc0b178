// The base of the game's authored item records: the picture they are shown with.
#pragma once

namespace manifesto {

struct Item {
  // A glyph of the icon font, as its code point; 0 for none.
  char32_t icon = 0;
};

}  // namespace manifesto
