// Translation, wrapping, best fit and drawing of a text.
#include "ui/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/log.h"
#include "ui/draw_context.h"
#include "ui/layout_context.h"
#include "ui/text_wrap.h"

namespace manifesto::ui {

namespace {

// A line's height is measured on a sample with an ascender and a descender.
constexpr std::string_view kLineSample = "Ag";
// Rounding in measurement must not count as overflow.
constexpr float kFitTolerance = 0.5f;
// Best fit stops narrowing the size down at this step, in reference pixels.
constexpr float kBestFitPrecision = 0.5f;

}  // namespace

Text::Text(std::string id) : Widget(std::move(id)) { SetBlocksRaycasts(true); }

void Text::SetTerm(std::string term, std::vector<TermParameter> parameters) {
  term_ = std::move(term);
  parameters_ = std::move(parameters);
  literal_ = false;
  Changed();
}

// Works only on the current parameter list: SetTerm replaces the whole list and SetLiteral empties
// it, so a parameter set before either of them is lost.
void Text::SetParameter(std::string_view name, std::string value) {
  const auto found = std::find_if(parameters_.begin(), parameters_.end(),
                                  [name](const TermParameter& parameter) { return parameter.name == name; });
  if (found != parameters_.end()) {
    found->value = std::move(value);
  } else {
    parameters_.push_back({std::string(name), std::move(value)});
  }
  Changed();
}

// term_ holds the literal itself here; literal_ tells Resolve to copy it instead of looking it up.
void Text::SetLiteral(std::string text) {
  term_ = std::move(text);
  parameters_.clear();
  literal_ = true;
  Changed();
}

void Text::Refresh() { Changed(); }

// Brings the cached text up to date first, so the result is current even before the next layout.
// The wrapped lines that DrawSelf uses change only in OnLayout.
const std::string& Text::DisplayedText() const {
  Engine* engine = SceneEngine();
  Resolve(engine ? &engine->localization() : nullptr);
  return displayed_;
}

void Text::SetFont(FontKind font) {
  font_ = font;
  MarkLayoutDirty();
}

void Text::SetFontSize(float size) {
  fontSize_ = std::max(1.0f, size);
  MarkLayoutDirty();
}

// Needs no new layout, since DrawSelf reads the alignment on every draw to pick the anchor x.
void Text::SetAlignment(TextAlign alignment) { alignment_ = alignment; }

void Text::SetVerticalAlignment(VerticalAlign alignment) {
  verticalAlignment_ = alignment;
  MarkLayoutDirty();
}

void Text::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  MarkLayoutDirty();
}

void Text::SetLineSpacing(float spacing) {
  lineSpacing_ = std::max(0.0f, spacing);
  MarkLayoutDirty();
}

void Text::SetBestFit(bool bestFit, float minimumSize) {
  bestFit_ = bestFit;
  minimumSize_ = std::max(1.0f, minimumSize);
  MarkLayoutDirty();
}

void Text::SetAutoHeight(bool autoHeight) {
  autoHeight_ = autoHeight;
  MarkLayoutDirty();
}

void Text::Changed() {
  stale_ = true;
  // New words change only the text's own lines, unless its height follows them.
  if (autoHeight_) {
    MarkLayoutDirty();
  } else {
    MarkSubtreeLayoutDirty();
  }
}

// Refills displayed_ only when the words were changed or the language differs from the one last
// used. Without a localization, a text that is not stale keeps what it has.
void Text::Resolve(const Localization* localization) const {
  if (!stale_ && (literal_ || !localization || localization->CurrentLanguage() == resolvedLanguage_)) return;
  stale_ = false;
  // A text given no term yet shows nothing; there is nothing to translate.
  if (literal_ || !localization || term_.empty()) {
    displayed_ = term_;
    // With no language recorded, a term first resolved without a localization is translated as
    // soon as one is passed in.
    resolvedLanguage_.clear();
    return;
  }
  // Hiding the placeholders edits displayed_ and so has to stay first in the condition below:
  // behind the warning flag it would be skipped once a warning had been logged.
  displayed_ = localization->Translate(term_, parameters_);
  // Hidden texts are laid out too, before their values exist; only a shown one is a fault.
  if (HideUnfilledPlaceholders(displayed_) && !warnedPlaceholder_ && IsVisibleInHierarchy()) {
    // Set only for a visible text, so a hidden one can still log at a later resolve. After that
    // this object logs no more, even for another term.
    warnedPlaceholder_ = true;
    LogError("Text: \"" + term_ + "\" has a placeholder with no value; it is shown as an ellipsis");
  }
  resolvedLanguage_ = localization->CurrentLanguage();
}

TextStyle Text::StyleAt(float referenceSize, float scale) const {
  return {font_, referenceSize * scale, color, alignment_};
}

// Overwrites lines_ and lineHeight_ on each call, trial sizes included, so the last call decides
// what is drawn. The first line counts in full and each further one adds the spacing: three lines
// of 20 pixels at spacing 1.5 give 20 * (1 + 2 * 1.5) = 80.
Text::Fit Text::WrapAt(Renderer& renderer, float referenceSize, float scale, float width) {
  const TextStyle style = StyleAt(referenceSize, scale);
  const float maxWidth = wordWrap_ ? width : std::numeric_limits<float>::infinity();
  Fit fit;
  fit.widest = WrapText(renderer, displayed_, style, maxWidth, lines_, &fit.cutWord);
  lineHeight_ = renderer.MeasureText(kLineSample, style).y;
  fit.height = lineHeight_ * (1 + static_cast<float>(lines_.size() - 1) * lineSpacing_);
  return fit;
}

// Compares with the laid-out rectangle, so it is meaningful only once that is set. A cut word
// fails the check even though its pieces are narrow enough.
bool Text::Fits(const Fit& fit) const {
  const Rect& rect = LayoutRect();
  return fit.cutWord == 0 && fit.widest <= rect.width + kFitTolerance && fit.height <= rect.height + kFitTolerance;
}

// Measures at the full font size, without best fit. OnLayout wraps again at the final width, so
// the lines left here are temporary.
Vector2 Text::PreferredSize(float availableWidth, const LayoutContext& context) {
  if (!autoHeight_) return Widget::PreferredSize(availableWidth, context);
  Resolve(context.localization);
  return {availableWidth, WrapAt(context.renderer, fontSize_, context.scale, availableWidth).height};
}

void Text::OnLayout(const LayoutContext& context) {
  Resolve(context.localization);
  Renderer& renderer = context.renderer;
  const float scale = context.scale;
  const float width = LayoutRect().width;
  shownSize_ = fontSize_;
  Fit fit = WrapAt(renderer, fontSize_, scale, width);
  // An empty text never overflows, even in a box lower than one line.
  overflows_ = !displayed_.empty() && !Fits(fit);
  if (overflows_ && bestFit_ && minimumSize_ < fontSize_) {
    // Fitting gets easier as the size shrinks, so the largest size that fits is searched by halving.
    fit = WrapAt(renderer, minimumSize_, scale, width);
    overflows_ = !Fits(fit);
    if (!overflows_) {
      // `fitting` is always a size that fits and `tooLarge` one that does not. From 10 and 18,
      // where sizes up to 15 fit, the trials are 14, 16, 15 and 15.5, and the search ends with 15.
      float fitting = minimumSize_;
      float tooLarge = fontSize_;
      while (tooLarge - fitting > kBestFitPrecision) {
        const float middle = (fitting + tooLarge) / 2;
        if (Fits(WrapAt(renderer, middle, scale, width))) {
          fitting = middle;
        } else {
          tooLarge = middle;
        }
      }
      // The last trial may have been a size that was too large, so the lines are wrapped once more
      // at the chosen size.
      fit = WrapAt(renderer, fitting, scale, width);
      shownSize_ = fitting;
    } else {
      shownSize_ = minimumSize_;
    }
  }
  textHeight_ = fit.height;
  // The pieces of a cut word are no wider than the box, so its uncut width is what shows how much
  // room is missing.
  needed_ = {std::max(fit.widest, fit.cutWord), fit.height};
}

void Text::DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const {
  if (lines_.empty() || color.a <= 0) return;
  const Rect& rect = LayoutRect();
  float top = rect.y;
  // A text taller than its rectangle gets a negative offset here and sticks out equally above and
  // below.
  if (verticalAlignment_ == VerticalAlign::Middle) top += (rect.height - textHeight_) / 2;
  if (verticalAlignment_ == VerticalAlign::Bottom) top += rect.height - textHeight_;
  const float x = alignment_ == TextAlign::Left     ? rect.x
                  : alignment_ == TextAlign::Center ? rect.x + rect.width / 2
                                                    : rect.x + rect.width;
  // Lines keep the breaks found at layout; a scale animation only moves their anchors and scales
  // the font, without wrapping again.
  TextStyle style = StyleAt(shownSize_, LayoutScale() * transform.scale);
  style.color = Faded(color, alpha);
  const float step = lineHeight_ * lineSpacing_;
  Renderer& renderer = context.renderer();
  for (std::size_t index = 0; index < lines_.size(); ++index) {
    // An empty line draws nothing but keeps its place, because the position comes from the index.
    if (lines_[index].empty()) continue;
    const Vector2 position = transform.Apply(Vector2{x, top + step * static_cast<float>(index)});
    renderer.DrawText(lines_[index], position, style);
  }
}

}  // namespace manifesto::ui
