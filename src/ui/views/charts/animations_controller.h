// The end-of-game charts panel's animations: the panel unfolding as it opens, and one chart
// brought forward and enlarged when tapped. Every tween runs on real time, since the finished
// level is paused.
#pragma once

#include "platform/math_types.h"

namespace manifesto {

namespace ui {
class Widget;
}

class AnimationsController {
 public:
  enum class Status { None, Left, Right };

  // Real seconds.
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kUnfoldSeconds = 0.2f;
  static constexpr float kSelectSeconds = 0.2f;
  static constexpr float kHideSeconds = 0.1f;
  static constexpr float kSelectedScale = 1.6f;

  // The panel's transparency and its size are animated on `canvasGroupCharts` and `rectCharts`,
  // which may be one widget; the charts move in their parent, whose centre is x 0.
  AnimationsController(ui::Widget& canvasGroupCharts, ui::Widget& rectCharts, ui::Widget& leftChart,
                       ui::Widget& rightChart);

  // Remembers where the charts rest, then shows the panel from nothing.
  void InstantfadeInTween();
  void FadeOutChart();
  // Tapping the selected chart again selects the other one.
  void SelectedChartLeft();
  void SelectedChartRight();
  void Deselect();

  Status CurrentStatus() const { return _status; }

 private:
  // The chart of `side`, or the other one when that is the one selected already.
  void Choose(Status side);
  // Brings `chosen` to the centre, enlarged, and `other` back to its place, shrunk away.
  void Select(ui::Widget& chosen, ui::Widget& other, Vector2 otherPosition);

  ui::Widget* _canvasGroupCharts;
  ui::Widget* _rectCharts;
  ui::Widget* _leftChart;
  ui::Widget* _rightChart;
  Vector2 _mainPosLeftChart;
  Vector2 _mainPosRightChart;
  Status _status = Status::None;
};

}  // namespace manifesto
