// A text from a localization term (with parameters) or a literal string, wrapped inside its
// rectangle, optionally shrunk to fit; translated again whenever the language changes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/localization.h"
#include "platform/renderer.h"
#include "ui/widget.h"

namespace manifesto::ui {

enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Widget {
 public:
  explicit Text(std::string id = {});

  Color color{1, 1, 1, 1};

  void SetTerm(std::string term, std::vector<TermParameter> parameters = {});
  // Adds the parameter or replaces its value.
  void SetParameter(std::string_view name, std::string value);
  // Shown as written, in every language.
  void SetLiteral(std::string text);
  const std::string& Term() const { return term_; }
  const std::vector<TermParameter>& Parameters() const { return parameters_; }
  bool IsLiteral() const { return literal_; }
  // Translates again at the next layout, for texts whose global parameters changed.
  void Refresh();
  // The text as shown: translated, with its parameters filled in.
  const std::string& DisplayedText() const;

  // Sizes are in reference pixels.
  void SetFont(FontKind font);
  void SetFontSize(float size);
  void SetAlignment(TextAlign alignment);
  void SetVerticalAlignment(VerticalAlign alignment);
  void SetWordWrap(bool wrap);
  // Distance between the tops of two lines, as a multiple of the line height.
  void SetLineSpacing(float spacing);
  // Shrinks the size down to at most `minimumSize` until the text fits its rectangle.
  void SetBestFit(bool bestFit, float minimumSize = 10);
  // Inside a stacking layout the height follows the wrapped text at the width offered.
  void SetAutoHeight(bool autoHeight);
  float FontSize() const { return fontSize_; }
  // For texts meant to run past their box (a scrolling ticker): the fit check leaves them out.
  void SetAllowOverflow(bool allow) { allowOverflow_ = allow; }
  bool AllowsOverflow() const { return allowOverflow_; }

  // As of the last layout: the text does not fit its rectangle, even at its minimum size. A word
  // cut between letters because it is wider than the box on its own does not fit either.
  bool Overflows() const { return overflows_; }
  // As of the last layout, in window pixels at the shown size: the widest line (or cut word) and
  // the height of the lines.
  Vector2 NeededSize() const { return needed_; }
  // As of the last layout, in reference pixels.
  float ShownFontSize() const { return shownSize_; }
  std::span<const std::string> Lines() const { return lines_; }

  Vector2 PreferredSize(float availableWidth, const LayoutContext& context) override;

 protected:
  void OnLayout(const LayoutContext& context) override;
  void DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const override;

 private:
  struct Fit {
    float widest = 0;
    float height = 0;
    float cutWord = 0;  // the widest word cut between letters; 0 when none was
  };

  void Resolve(const Localization* localization) const;
  void Changed();
  TextStyle StyleAt(float referenceSize, float scale) const;
  Fit WrapAt(Renderer& renderer, float referenceSize, float scale, float width);
  bool Fits(const Fit& fit) const;

  std::string term_;
  std::vector<TermParameter> parameters_;
  bool literal_ = true;
  FontKind font_ = FontKind::Text;
  float fontSize_ = 18;
  TextAlign alignment_ = TextAlign::Left;
  VerticalAlign verticalAlignment_ = VerticalAlign::Top;
  bool wordWrap_ = true;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  float minimumSize_ = 10;
  bool autoHeight_ = false;
  bool allowOverflow_ = false;

  // Translation cache, filled lazily from const queries.
  mutable std::string displayed_;
  mutable std::string resolvedLanguage_;
  mutable bool stale_ = true;
  mutable bool warnedPlaceholder_ = false;

  std::vector<std::string> lines_;
  float lineHeight_ = 0;  // window pixels, at the shown size
  float textHeight_ = 0;  // window pixels
  Vector2 needed_;        // window pixels
  float shownSize_ = 18;
  bool overflows_ = false;
};

}  // namespace manifesto::ui
