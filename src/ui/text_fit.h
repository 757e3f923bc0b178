// The measure pass: every text of a canvas that does not fit its box, that best fit shrank below a
// readable size, or whose term has no text in the current language, as the canvas's renderer
// measures it.
#pragma once

#include <string>
#include <vector>

#include "platform/math_types.h"

namespace manifesto::ui {

class Canvas;
class Text;
class Widget;

struct TextMisfit {
  enum class Kind {
    // Wider or taller than its box, or a word cut between letters.
    Overflow,
    // Fits only below the readable size.
    TooSmall,
    // Shows a term that has no text in the language: the English text, or the term itself.
    Untranslated,
  };

  Kind kind = Kind::Overflow;
  std::string widgetId;
  std::string language;
  // Empty for a literal text.
  std::string term;
  std::string text;
  // In reference pixels: what the text takes at the size shown, and its box.
  Vector2 needed;
  Vector2 available;
  float fontSize = 0;
};

struct TextFitOptions {
  // In reference pixels; best fit shrinking a text below this counts against it.
  float minimumFontSize = 14;
};

// Lays the canvas out and measures every text in it. Hidden widgets are measured too, each shown in
// turn with the rest as it is (so stacking layouts place it), because every panel can be shown.
// Texts that allow overflow are left out. The canvas is left as it was found.
void MeasureTextFit(Canvas& canvas, const TextFitOptions& options, std::vector<TextMisfit>& misfits);

// Lays the subtree's canvas out and measures the texts of the subtree that are shown now: for a
// panel just filled with one of the contents it can show.
void MeasureShownTexts(Widget& subtree, const TextFitOptions& options, std::vector<TextMisfit>& misfits);

// Measures a widget's shown texts as if the widget itself were shown: its hidden ancestors are shown
// meanwhile and hidden again. For a panel filled while it is closed.
void MeasureAsShown(Widget& widget, const TextFitOptions& options, std::vector<TextMisfit>& misfits);

// The misfit of one text as laid out now, if it has one.
bool FindMisfit(const Text& text, const TextFitOptions& options, TextMisfit& misfit);

// "700×40": a size in whole reference pixels, rounded up.
std::string SizeText(Vector2 size);

// One line for a report: `popup/news/title (ru) "…": needs 700×40, has 624×44 at 30 px`.
std::string Describe(const TextMisfit& misfit);

}  // namespace manifesto::ui
