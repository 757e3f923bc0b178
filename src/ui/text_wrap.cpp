// Greedy line breaking: as many words on a line as fit, long words cut between code points.
#include "ui/text_wrap.h"

#include <algorithm>

#include "platform/utf8.h"

namespace manifesto::ui {

namespace {

// Lines are built in place in the caller's strings, which keep their storage from the last
// wrap: re-wrapping a text of the same shape allocates nothing.
class LineBreaker {
 public:
  LineBreaker(Renderer& renderer, const TextStyle& style, float maxWidth, std::vector<std::string>& lines)
      : renderer_(renderer), style_(style), maxWidth_(maxWidth), lines_(lines) {}

  void Paragraph(std::string_view paragraph) {
    NewLine();
    std::size_t start = 0;
    while (start <= paragraph.size()) {
      const std::size_t end = std::min(paragraph.find(' ', start), paragraph.size());
      if (end > start) Word(paragraph.substr(start, end - start));
      start = end + 1;
    }
    Finish();
  }

  // Drops the lines of the last wrap that this one did not reuse.
  void Trim() { lines_.resize(used_); }

  float Widest() const { return widest_; }
  float WidestCutWord() const { return widestCutWord_; }

 private:
  float Width(std::string_view text) { return renderer_.MeasureText(text, style_).x; }

  std::string& NewLine() {
    if (used_ == lines_.size()) lines_.emplace_back();
    std::string& line = lines_[used_++];
    line.clear();
    return line;
  }
  std::string& Current() { return lines_[used_ - 1]; }
  void Finish() { widest_ = std::max(widest_, Width(Current())); }

  void Word(std::string_view word) {
    std::string& line = Current();
    if (!line.empty()) {
      const std::size_t kept = line.size();
      line.append(1, ' ').append(word);
      if (Width(line) <= maxWidth_) return;
      line.resize(kept);
      Finish();
      NewLine();
    }
    std::string& fresh = Current();
    fresh.assign(word);
    const float wordWidth = Width(fresh);
    if (wordWidth <= maxWidth_) return;
    widestCutWord_ = std::max(widestCutWord_, wordWidth);
    // Too wide on its own: cut before the first code point that does not fit.
    std::size_t offset = 0;
    std::size_t pieceStart = 0;
    char32_t codepoint = 0;
    while (true) {
      const std::size_t before = offset;
      if (!NextCodePoint(word, offset, codepoint)) break;
      const std::string_view piece = word.substr(pieceStart, offset - pieceStart);
      if (before > pieceStart && Width(piece) > maxWidth_) {
        Current().assign(word.substr(pieceStart, before - pieceStart));
        Finish();
        NewLine();
        pieceStart = before;
      }
    }
    Current().assign(word.substr(pieceStart));
  }

  Renderer& renderer_;
  const TextStyle& style_;
  float maxWidth_;
  std::vector<std::string>& lines_;
  std::size_t used_ = 0;
  float widest_ = 0;
  float widestCutWord_ = 0;
};

}  // namespace

float WrapText(Renderer& renderer, std::string_view text, const TextStyle& style, float maxWidth,
               std::vector<std::string>& lines, float* cutWordWidth) {
  LineBreaker breaker(renderer, style, maxWidth, lines);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    breaker.Paragraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  breaker.Trim();
  if (cutWordWidth) *cutWordWidth = breaker.WidestCutWord();
  return breaker.Widest();
}

}  // namespace manifesto::ui
