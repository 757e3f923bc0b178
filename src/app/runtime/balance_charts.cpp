/*
 * Renders each chart to an image with a headless engine of its own. DrawBalanceCharts sets up the
 * platform and the engine once, then for each chart builds a canvas, runs two frames, saves the
 * screenshot and hides the canvas. The first failed save ends the loop, so images saved before it
 * stay on disk.
 */
#include "app/runtime/balance_charts.h"

#include <array>
#include <memory>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/sdl/sdl_platform.h"
#include "ui/canvas.h"
#include "ui/panel.h"
#include "ui/text.h"
#include "ui/views/charts/chart_style.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/common/palette.h"

namespace manifesto {

namespace {

// The order matters: callers pick colours by index, and the chart of the bots takes every second
// one.
constexpr std::array<Color, 9> kLineColors{{{0.90f, 0.22f, 0.21f, 1},
                                            {0.98f, 0.66f, 0.15f, 1},
                                            {0.55f, 0.55f, 0.55f, 1},
                                            {0.99f, 0.85f, 0.21f, 1},
                                            {0.67f, 0.28f, 0.74f, 1},
                                            {0.40f, 0.73f, 0.42f, 1},
                                            {0.47f, 0.33f, 0.28f, 1},
                                            {0.31f, 0.76f, 0.97f, 1},
                                            {0.13f, 0.59f, 0.95f, 1}}};
constexpr float kLegendWidth = 200;
constexpr float kLegendRow = 28;

void BuildChart(ui::Widget& root, const BalanceChart& chart) {
  root.Add<ui::Panel>("background", palette::kMenuBackground).Stretch();
  ui::Text& title = hud_style::AddText(root, "title", 26, FontKind::Bold, palette::kTitle);
  title.SetLiteral(chart.title);
  title.Place({0, 0}, {1200, 40}, {40, 16});
  auto& lineChart = root.Add<ui::LineChart>("chart");
  chart_style::StylePercentChart(lineChart);
  lineChart.SetMaximum(chart.maximum);
  lineChart.Place({0, 0}, {980, 620}, {20, 76});
  for (std::size_t index = 0; index < chart.lines.size(); ++index) {
    const BalanceChartLine& line = chart.lines[index];
    lineChart.AddDataSet(line.color).points = line.points;
    // Rows are 28 apart: the third line, index 2, has its name at 90 + 56 = 146 and its swatch at
    // 149.
    const float top = 90 + kLegendRow * static_cast<float>(index);
    auto& swatch = root.Add<ui::Panel>("swatch" + std::to_string(index), line.color);
    swatch.Place({0, 0}, {18, 18}, {1030, top + 3});
    ui::Text& name = hud_style::AddText(root, "legend" + std::to_string(index), 18, FontKind::Text, palette::kText);
    name.SetLiteral(line.name);
    name.Place({0, 0}, {kLegendWidth, 24}, {1056, top});
  }
  lineChart.SetXLabels(chart.xLabels);
  // The points were assigned straight to the data sets, so the chart is told of the change once,
  // after the last of them.
  lineChart.SetChanged();
}

}  // namespace

// Wraps after nine colours: index 9 gets the first one again.
Color BalanceLineColor(std::size_t index) { return kLineColors[index % kLineColors.size()]; }

bool DrawBalanceCharts(const std::vector<BalanceChart>& charts, const std::string& dir, const std::string& contentDir,
                       std::string& error) {
  PlatformOptions platformOptions;
  platformOptions.headless = true;
  platformOptions.contentDir = contentDir;
  std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create(platformOptions, error);
  if (!platform) return false;
  EngineOptions options;
  options.fixedStep = true;
  options.contentDir = contentDir;
  EngineServices services;
  // The engine works with plain pointers into the platform, which is declared first and so
  // destroyed after the engine.
  services.renderer = &platform->renderer();
  services.audio = &platform->audio();
  Engine engine(options, std::move(services));
  engine.localization().Load(contentDir);
  for (const BalanceChart& chart : charts) {
    auto& canvas = engine.scenes().Instantiate<ui::Canvas>("Chart");
    BuildChart(canvas.Root(), chart);
    // The first frame lays the chart out, the second draws it with its labels in place.
    for (int frame = 0; frame < 2; ++frame) {
      engine.input().BeginFrame();
      engine.RunFrame(Clock::kFixedStep);
    }
    const std::string path = dir + "/" + chart.file;
    if (!platform->renderer().SaveScreenshot(path)) {
      error = "cannot write " + path;
      return false;
    }
    // The canvas is not removed from the scene, so it is hidden to keep it out of the next chart's
    // picture.
    canvas.Root().SetVisible(false);
  }
  return true;
}

}  // namespace manifesto
