// The line chart: data mapped onto its plot, the vertical maximum, empty data, and geometry kept
// until the chart is marked changed.
#include "ui/line_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ui/support/interface_fixture.h"

namespace manifesto::ui {
namespace {

constexpr Color kLine{1, 0, 0, 1};
constexpr Color kFill{0, 0, 1, 0.5f};

// The chart stands at (100, 100) with a size of 600 by 300, in a window at scale 1. The label
// width set here is the plot's left margin, so changing it shifts kPlot and every pixel expected
// below: 600 - 50 - 8 = 542 wide and 300 - 6 - 6 = 288 high.
class LineChartTest : public InterfaceFixture {
 protected:
  LineChartTest() {
    chart_.Place({0, 0}, {600, 300}, {100, 100});
    chart_.valueLabelWidth = 50;
    chart_.labelSize = 10;
  }

  // The chart's data area, as its own margins give it: 50 left for the values, 6 above, 8 right
  // and 6 below.
  static constexpr Rect kPlot{150, 106, 542, 288};

  LineChart& chart_ = Root().Add<LineChart>("chart");
};

// The x range 2 to 6 covers pixels 150 to 692, and values 0 to 200 run upwards from 394 to 106.
// The middle of both, {4, 100}, lands at 150 + 271 = 421 and 106 + 144 = 250.
TEST_F(LineChartTest, PointsMapOntoThePlotFromTheSmallestXAndFromZeroUpToTheMaximum) {
  chart_.AddDataSet(kLine).points = {{2, 0}, {4, 50}, {6, 100}};
  chart_.SetMaximum(200);
  chart_.SetChanged();
  Frame();
  // Every pixel below follows from this rectangle, so there is no point in going on if it differs.
  // It is read after a frame because the layout places the chart.
  ASSERT_EQ(chart_.PlotRect(), kPlot);
  EXPECT_EQ(chart_.PointToPixel({2, 0}), (Vector2{150, 394}));
  EXPECT_EQ(chart_.PointToPixel({6, 200}), (Vector2{692, 106}));
  EXPECT_EQ(chart_.PointToPixel({4, 100}), (Vector2{421, 250}));
  EXPECT_EQ(chart_.PointToPixel({6, 900}).y, 106) << "values above the maximum stay on the top edge";
  // Values below zero are held on the bottom edge in the same way.
  EXPECT_EQ(chart_.PointToPixel({6, -5}).y, 394);
}

// The top is not simply the next multiple of ten: 37 gives 40, but 41 goes up to 80. A value that
// is already round, such as 100, stays the top, and data that is all zero still gets an axis up to
// 4.
TEST_F(LineChartTest, WithoutAMaximumTheAxisEndsOnARoundValueAboveTheData) {
  struct Case {
    float highest;
    float top;
  };
  for (const Case c : {Case{100, 100}, Case{37, 40}, Case{41, 80}, Case{7.9e9f, 8e9f}, Case{0, 4}}) {
    // The earlier case has to go first, or its 100 would still set the top when 37 is tried.
    chart_.ClearDataSets();
    chart_.AddDataSet(kLine).points = {{0, 0}, {1, c.highest}};
    chart_.SetChanged();
    EXPECT_FLOAT_EQ(chart_.VerticalMaximum(), c.top) << c.highest;
  }
}

TEST_F(LineChartTest, AnEmptyChartDrawsItsAxesAndNoLine) {
  chart_.SetChanged();
  Frame();
  EXPECT_EQ(renderer_.Counts().triangleBatches, 0);
  EXPECT_GE(renderer_.Counts().rects, 2) << "the axes";
  EXPECT_GT(renderer_.Counts().texts, 0) << "the values of the grid lines";
  chart_.AddDataSet(kLine).points = {{3, 5}};
  chart_.SetChanged();
  Frame();
  EXPECT_EQ(renderer_.Counts().triangleBatches, 0) << "one point makes no line";
  // With a single point the smallest and largest x are equal and there is no range to divide by.
  // The point has to land on the left edge.
  EXPECT_EQ(chart_.PointToPixel({3, 0}).x, kPlot.x);

  // Numbers that are no numbers, as a damaged log could hold, leave the axes as the rest sets them.
  chart_.DataSets()[0].points = {{std::nanf(""), 1}, {0, 1}, {10, std::numeric_limits<float>::infinity()}};
  chart_.SetChanged();
  Frame();
  // The point whose x is not a number is ignored, so the axis starts at 0. The last point still
  // counts with its x of 10, while its infinite value is left out of the vertical maximum, which
  // stays at 1.
  EXPECT_EQ(chart_.MinimumX(), 0);
  EXPECT_EQ(chart_.MaximumX(), 10);
  EXPECT_FLOAT_EQ(chart_.VerticalMaximum(), 1);
}

// Records the vertices of the triangles drawn since the frame began.
class TriangleRecorder : public RecordingRenderer {
 public:
  using RecordingRenderer::RecordingRenderer;
  // Clearing here keeps the batches of the latest frame only, so index 0 is the first one that
  // frame drew.
  void BeginFrame(Color clear) override {
    RecordingRenderer::BeginFrame(clear);
    batches.clear();
  }
  void FillTriangles(std::span<const Vector2> vertices, Color color) override {
    RecordingRenderer::FillTriangles(vertices, color);
    // The span only refers to the caller's vertices, so they are copied to stay readable after the
    // call.
    batches.push_back({{vertices.begin(), vertices.end()}, color});
  }
  struct Batch {
    std::vector<Vector2> vertices;
    Color color;
  };
  std::vector<Batch> batches;
};

class LineChartGeometryTest : public ::testing::Test {
 protected:
  void Frame() { engine_.RunFrame(1.0f / 60); }

  TriangleRecorder renderer_{Vector2{1280, 720}};
  // The lambda runs at once and hands the engine a pointer to renderer_. The renderer is declared
  // earlier, so it exists by then and is destroyed after the engine.
  Engine engine_{EngineOptions{.fixedStep = true}, [this] {
                   EngineServices services;
                   services.renderer = &renderer_;
                   return services;
                 }()};
  Canvas& canvas_ = engine_.scenes().Instantiate<Canvas>("Interface");
  LineChart& chart_ = canvas_.Root().Add<LineChart>("chart");
};

// Seven points make six segments, which would take 36 vertices. Points on one straight run are
// merged into three quads, from 0 to 3, 3 to 5 and 5 to 6, and each has two triangles: 3 * 6 = 18.
TEST_F(LineChartGeometryTest, AStraightRunIsFilledAsOneQuad) {
  chart_.Place({0, 0}, {600, 300}, {100, 100});
  chart_.AddDataSet(kLine, kFill).points = {{0, 100}, {1, 100}, {2, 100}, {3, 100}, {4, 50}, {5, 0}, {6, 0}};
  chart_.SetMaximum(100);
  chart_.SetChanged();
  Frame();
  ASSERT_FALSE(renderer_.batches.empty());
  EXPECT_EQ(renderer_.batches[0].vertices.size(), 18u) << "the flat top, the slope and the flat bottom";
}

TEST_F(LineChartGeometryTest, TheFillReachesTheAxisAndTheLineFollowsThePoints) {
  chart_.Place({0, 0}, {600, 300}, {100, 100});
  chart_.AddDataSet(kLine, kFill).points = {{0, 0}, {1, 100}, {2, 50}};
  chart_.SetMaximum(100);
  chart_.SetChanged();
  Frame();
  // The fill comes first and the line second, so the line is drawn on top of the fill.
  ASSERT_EQ(renderer_.batches.size(), 2u);
  const auto& fill = renderer_.batches[0];
  EXPECT_EQ(fill.color, kFill);
  ASSERT_EQ(fill.vertices.size(), 12u) << "two triangles per segment";
  const Rect plot = chart_.PlotRect();
  for (Vector2 vertex : fill.vertices) {
    EXPECT_GE(vertex.y, plot.y - 0.01f);
    EXPECT_LE(vertex.y, plot.y + plot.height + 0.01f);
  }
  const auto& line = renderer_.batches[1];
  EXPECT_EQ(line.color, kLine);
  ASSERT_EQ(line.vertices.size(), 12u);
  // Every vertex lies within a line's width of the polyline.
  const Vector2 peak = chart_.PointToPixel({1, 100});
  const float reach = chart_.lineThickness * 3;
  const auto nearPeak = std::ranges::count_if(line.vertices, [peak, reach](Vector2 v) {
    return std::abs(v.x - peak.x) < reach && std::abs(v.y - peak.y) < reach;
  });
  // Each segment is a quad of two triangles and puts three of its six vertices at either end. Two
  // segments meeting at the peak give 3 + 3 = 6.
  EXPECT_EQ(nearPeak, 6) << "both segments meet at the peak";
}

// New points alone must not change what is drawn; only SetChanged rebuilds the geometry. A new
// scale needs no such call, because the kept triangles follow it when drawn.
TEST_F(LineChartGeometryTest, TheGeometryIsKeptUntilTheChartIsMarkedChangedAndFollowsItsScale) {
  chart_.Place({0, 0}, {600, 300}, {100, 100});
  ChartDataSet& set = chart_.AddDataSet(kLine);
  set.points = {{0, 0}, {1, 100}};
  chart_.SetMaximum(100);
  chart_.SetChanged();
  Frame();
  // A copy is needed, because the recorder throws its batches away when the next frame begins.
  const std::vector<Vector2> first = renderer_.batches.at(0).vertices;
  chart_.DataSets()[0].points = {{0, 100}, {1, 0}};
  Frame();
  EXPECT_EQ(renderer_.batches.at(0).vertices, first);
  chart_.SetChanged();
  Frame();
  EXPECT_NE(renderer_.batches.at(0).vertices, first);

  chart_.SetScale(2);
  Frame();
  const Vector2 pivot{100, 100};  // the top left corner, where the chart is anchored
  const Vector2 corner = chart_.PointToPixel({0, 100});
  // PointToPixel answers without the widget's scale, so the test applies it by hand: the distance
  // from the pivot is doubled. The 8 pixels of tolerance below leave room for the line's own
  // thickness.
  const Vector2 scaled = pivot + (corner - pivot) * 2;
  const auto& drawn = renderer_.batches.at(0).vertices;
  EXPECT_TRUE(std::ranges::any_of(
      drawn, [scaled](Vector2 v) { return std::abs(v.x - scaled.x) < 8 && std::abs(v.y - scaled.y) < 8; }))
      << "drawn about the pivot, twice as large";
}

}  // namespace
}  // namespace manifesto::ui
