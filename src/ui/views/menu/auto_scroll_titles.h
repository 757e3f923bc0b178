// The credits roll of the help screen: it scrolls from top to bottom over 20 seconds of game
// time and closes at the end, or at once when any key or touch is held.
#pragma once

#include "ui/canvas.h"

namespace manifesto {

namespace ui {
class Panel;
class ScrollList;
}  // namespace ui

class AutoScrollTitles : public ui::Canvas {
 public:
  // Above the help screen.
  static constexpr int kSortOrder = 30;
  // Progress per game second: the whole roll takes 20 seconds.
  static constexpr float kSpeed = 0.05f;
  // Reference pixels of the roll's view; the same empty space above and below the texts lets
  // them come in from the bottom and leave at the top.
  static constexpr float kViewHeight = 600;

  AutoScrollTitles();

  void OpenCredits();
  void CloseCredits();

  bool IsScrolling() const { return isScrolling; }
  // 0 at the top, 1 at the end. Each roll keeps its own, so two rolls never run each other's clock.
  float Progress() const { return t; }
  ui::ScrollList& scrollRect() { return *scrollRect_; }

  void Awake() override;
  void Update() override;

 private:
  void AddSection(const char* headingTerm, const char* bodyTerm);

  bool isScrolling = false;
  float t = 0;
  ui::Panel* panel_ = nullptr;
  ui::ScrollList* scrollRect_ = nullptr;
};

}  // namespace manifesto
