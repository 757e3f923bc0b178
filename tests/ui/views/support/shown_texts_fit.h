// The views' layout checks: the texts shown now fit their boxes, as the toolkit's measure pass says.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "ui/text_fit.h"
#include "ui/widget.h"

namespace manifesto {

inline void ExpectShownTextsFit(ui::Widget& root, std::string_view view) {
  std::vector<ui::TextMisfit> misfits;
  ui::MeasureShownTexts(root, {}, misfits);
  for (const ui::TextMisfit& misfit : misfits) {
    if (misfit.kind == ui::TextMisfit::Kind::Overflow) ADD_FAILURE() << view << ": " << ui::Describe(misfit);
  }
}

}  // namespace manifesto
