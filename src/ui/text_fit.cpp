// Walking a widget tree for texts that do not fit, showing hidden widgets one at a time.
#include "ui/text_fit.h"

#include <cmath>
#include <cstdio>

#include "platform/engine.h"
#include "platform/localization.h"
#include "ui/canvas.h"
#include "ui/text.h"

namespace manifesto::ui {

namespace {

// Best fit narrows its size down in steps; a size this close to the minimum counts as reaching it.
constexpr float kSizeTolerance = 0.01f;

// Goes depth first, testing a text before its children. The visibility of the widget passed in is
// left to the caller; it is checked here just for children. With revealHidden off, a hidden child
// is skipped along with everything under it.
void Visit(Canvas& canvas, Widget& widget, bool revealHidden, const TextFitOptions& options,
           std::vector<TextMisfit>& misfits) {
  if (const auto* text = dynamic_cast<const Text*>(&widget)) {
    // A widget shown and hidden again before this one left the layout stale.
    canvas.LayoutIfNeeded();
    TextMisfit misfit;
    if (FindMisfit(*text, options, misfit)) misfits.push_back(std::move(misfit));
  }
  for (const auto& child : widget.Children()) {
    if (child->IsVisible()) {
      Visit(canvas, *child, revealHidden, options, misfits);
    } else if (revealHidden) {
      // The child stays shown until its whole subtree has been visited, because hidden widgets
      // nested deeper can be measured only while their ancestors are shown. Hiding it before the
      // next sibling's turn keeps two hidden siblings from taking up room in the same layout.
      child->SetVisible(true);
      Visit(canvas, *child, revealHidden, options, misfits);
      child->SetVisible(false);
    }
  }
}

// A text without an id is named after its nearest ancestor with one.
std::string NameOf(const Widget& widget) {
  // A nameless text inside a nameless row of "popup/news" comes out as "popup/news/…".
  for (const Widget* named = &widget; named; named = named->Parent()) {
    if (!named->Id().empty()) return named == &widget ? named->Id() : named->Id() + "/…";
  }
  return "(no id)";
}

}  // namespace

void MeasureTextFit(Canvas& canvas, const TextFitOptions& options, std::vector<TextMisfit>& misfits) {
  canvas.LayoutIfNeeded();
  Visit(canvas, canvas.Root(), true, options, misfits);
  // The last widget hidden again leaves the layout stale, with no later text to refresh it, so it
  // is brought up to date here with the original visibility.
  canvas.LayoutIfNeeded();
}

void MeasureShownTexts(Widget& subtree, const TextFitOptions& options, std::vector<TextMisfit>& misfits) {
  Canvas* canvas = subtree.OwningCanvas();
  // A subtree outside a canvas, or under a hidden ancestor, adds nothing to the list.
  if (!canvas || !subtree.IsVisibleInHierarchy()) return;
  canvas->LayoutIfNeeded();
  Visit(*canvas, subtree, false, options, misfits);
}

void MeasureAsShown(Widget& widget, const TextFitOptions& options, std::vector<TextMisfit>& misfits) {
  std::vector<Widget*> shown;
  for (Widget* ancestor = &widget; ancestor; ancestor = ancestor->Parent()) {
    // Ancestors already visible are not recorded, so the loop at the end hides just those that
    // were hidden before.
    if (ancestor->IsVisible()) continue;
    ancestor->SetVisible(true);
    shown.push_back(ancestor);
  }
  MeasureShownTexts(widget, options, misfits);
  for (Widget* ancestor : shown) ancestor->SetVisible(false);
}

std::string SizeText(Vector2 size) {
  char buffer[48];
  // A size of 623.2 by 40 becomes "624×40".
  std::snprintf(buffer, sizeof buffer, "%.0f×%.0f", std::ceil(size.x), std::ceil(size.y));
  return buffer;
}

// The output is written only when the result is true; otherwise the caller's misfit stays
// untouched.
bool FindMisfit(const Text& text, const TextFitOptions& options, TextMisfit& misfit) {
  // A text given no term yet shows nothing.
  if (text.AllowsOverflow() || (!text.IsLiteral() && text.Term().empty()) || text.DisplayedText().empty()) return false;
  Engine* engine = text.SceneEngine();
  const Localization* localization = engine ? &engine->localization() : nullptr;
  // Without an engine there is no localization to ask, so a term is then not reported as
  // untranslated.
  const bool untranslated = !text.IsLiteral() && localization && !localization->HasTranslation(text.Term());
  // With a minimum of 14 the limit is 13.99, so a text shown at 13.995 still passes.
  const bool tooSmall = text.ShownFontSize() < options.minimumFontSize - kSizeTolerance;
  if (!untranslated && !text.Overflows() && !tooSmall) return false;
  const Canvas* canvas = text.OwningCanvas();
  // Turns layout pixels into reference pixels: at scale 2 a box 1248 wide is reported as 624. A
  // missing canvas or a scale of zero or less counts as 1, which keeps the division valid.
  const float scale = canvas && canvas->Scale() > 0 ? canvas->Scale() : 1;
  const Rect& box = text.LayoutRect();
  misfit.kind = untranslated     ? TextMisfit::Kind::Untranslated
                : text.Overflows() ? TextMisfit::Kind::Overflow
                                   : TextMisfit::Kind::TooSmall;
  misfit.widgetId = NameOf(text);
  misfit.language = localization ? localization->CurrentLanguage() : std::string();
  misfit.term = text.IsLiteral() ? std::string() : text.Term();
  misfit.text = text.DisplayedText();
  misfit.needed = text.NeededSize() * (1 / scale);
  misfit.available = Vector2{box.width, box.height} * (1 / scale);
  misfit.fontSize = text.ShownFontSize();
  return true;
}

std::string Describe(const TextMisfit& misfit) {
  char size[32];
  // Rounds to a tenth, and %g drops a trailing zero: 17.96 prints as "18 px", 17.94 as "17.9 px".
  std::snprintf(size, sizeof size, "%g px", std::round(misfit.fontSize * 10) / 10);
  const std::string head = misfit.widgetId + " (" + misfit.language + ") \"" + misfit.text + "\": ";
  if (misfit.kind == TextMisfit::Kind::Untranslated) return head + "has no text in this language";
  if (misfit.kind == TextMisfit::Kind::TooSmall) {
    return head + "fits its " + SizeText(misfit.available) + " box only at " + size;
  }
  return head + "needs " + SizeText(misfit.needed) + ", has " + SizeText(misfit.available) + " at " + size;
}

}  // namespace manifesto::ui
