// Greedy line breaking: as many words on a line as fit, long words cut between code points.
#include "ui/text_wrap.h"

#include <algorithm>

#include "platform/utf8.h"

namespace manifesto::ui {

namespace {

class LineBreaker {
 public:
  LineBreaker(Renderer& renderer, const TextStyle& style, float maxWidth, std::vector<std::string>& lines)
      : renderer_(renderer), style_(style), maxWidth_(maxWidth), lines_(lines) {}

  void Paragraph(std::string_view paragraph) {
    line_.clear();
    std::size_t start = 0;
    while (start <= paragraph.size()) {
      const std::size_t end = std::min(paragraph.find(' ', start), paragraph.size());
      if (end > start) Word(paragraph.substr(start, end - start));
      start = end + 1;
    }
    Push(line_);
  }

  float Widest() const { return widest_; }
  float WidestCutWord() const { return widestCutWord_; }

 private:
  float Width(std::string_view text) { return renderer_.MeasureText(text, style_).x; }

  void Push(const std::string& line) {
    widest_ = std::max(widest_, Width(line));
    lines_.push_back(line);
  }

  void Word(std::string_view word) {
    if (!line_.empty()) {
      candidate_.assign(line_).append(1, ' ').append(word);
      if (Width(candidate_) <= maxWidth_) {
        line_.swap(candidate_);
        return;
      }
      Push(line_);
    }
    line_.assign(word);
    const float wordWidth = Width(line_);
    if (wordWidth <= maxWidth_) return;
    widestCutWord_ = std::max(widestCutWord_, wordWidth);
    // Too wide on its own: cut before the first code point that does not fit.
    line_.clear();
    std::size_t offset = 0;
    std::size_t pieceStart = 0;
    char32_t codepoint = 0;
    while (true) {
      const std::size_t before = offset;
      if (!NextCodePoint(word, offset, codepoint)) break;
      const std::string_view piece = word.substr(pieceStart, offset - pieceStart);
      if (before > pieceStart && Width(piece) > maxWidth_) {
        Push(std::string(word.substr(pieceStart, before - pieceStart)));
        pieceStart = before;
      }
    }
    line_.assign(word.substr(pieceStart));
  }

  Renderer& renderer_;
  const TextStyle& style_;
  float maxWidth_;
  std::vector<std::string>& lines_;
  std::string line_;
  std::string candidate_;
  float widest_ = 0;
  float widestCutWord_ = 0;
};

}  // namespace

float WrapText(Renderer& renderer, std::string_view text, const TextStyle& style, float maxWidth,
               std::vector<std::string>& lines, float* cutWordWidth) {
  lines.clear();
  LineBreaker breaker(renderer, style, maxWidth, lines);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    breaker.Paragraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (cutWordWidth) *cutWordWidth = breaker.WidestCutWord();
  return breaker.Widest();
}

}  // namespace manifesto::ui
