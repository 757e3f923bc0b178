// The scrolling line of the latest news: its text slides in from the right edge and out past the
// left one over a fixed real-time span, then waits until the next news restarts it. While it
// waits, a still line says that no news came yet, or where the earlier ones are.
#pragma once

#include <string>

#include "ui/panel.h"

namespace manifesto {

namespace ui {
class Text;
}

class NewsTicker : public ui::Panel {
 public:
  // Room for the longest news on one line, in reference pixels, and the real seconds of a pass.
  static constexpr float kTextWidth = 10000;
  static constexpr float kMovingDuration = 13;

  // The text's id is the ticker's id + "/text".
  explicit NewsTicker(std::string id);

  float movingDuration = kMovingDuration;

  ui::Text& lastNewsText() { return *text_; }
  // The id is the ticker's id + "/idle".
  const ui::Text& idleText() const { return *idleText_; }
  // Back at the start position, moving again.
  void Restart();
  bool IsMoving() const { return moving_; }
  // Reference pixels from the start position (0 at the start, -Travel() at the end).
  float Offset() const { return offset_; }
  // The panel's width and the shown text's, in reference pixels as of the last layout.
  float Travel() const;

 protected:
  void Advance(float realSeconds) override;
  bool ClipsChildren() const override { return true; }
  // The text moves by transform rather than by layout, so sliding never lays the HUD out again.
  ui::VisualTransform ContentTransform() const override;

 private:
  ui::Text* text_;
  ui::Text* idleText_;
  bool hadNews_ = false;
  float offset_ = 0;
  float elapsed_ = 0;
  bool moving_ = false;
};

}  // namespace manifesto
