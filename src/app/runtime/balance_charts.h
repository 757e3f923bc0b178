// The balance report's pictures: line charts drawn by the game's own chart widget on an offscreen
// SDL window and saved as PNG files.
#pragma once

#include <string>
#include <vector>

#include "platform/math_types.h"
#include "ui/line_chart.h"

namespace manifesto {

struct BalanceChartLine {
  std::string name;
  Color color;
  std::vector<Vector2> points;
};

struct BalanceChart {
  std::string file;  // under the report's folder
  std::string title;
  std::vector<BalanceChartLine> lines;
  std::vector<ui::ChartLabel> xLabels;
  // Values in percent; the top of the vertical axis, or 0 for a round value above the data.
  float maximum = 0;
};

// A colour each of `count` lines can be told apart by.
Color BalanceLineColor(std::size_t index);

// Draws each chart at 1280×720 and saves it under `dir`; false with `error` set when SDL cannot
// open a renderer or a file cannot be written.
bool DrawBalanceCharts(const std::vector<BalanceChart>& charts, const std::string& dir, const std::string& contentDir,
                       std::string& error);

}  // namespace manifesto
