// A drawn chart keeps its geometry: frames without a change, scaled or not, allocate nothing.
#include <gtest/gtest.h>

#include "support/allocation_counter.h"
#include "ui/line_chart.h"
#include "ui/support/interface_fixture.h"

namespace manifesto::ui {
namespace {

// Draws a chart until its geometry is built, then compares the heap allocation count before and
// after further frames, first unchanged and then under a changing scale.
class LineChartAllocationTest : public InterfaceFixture {};

TEST_F(LineChartAllocationTest, UnchangedFramesDoNotAllocate) {
  LineChart& chart = Root().Add<LineChart>("chart");
  chart.Place({0.5f, 0.5f}, {600, 300});
  for (int set = 0; set < 3; ++set) {
    ChartDataSet& data = chart.AddDataSet({1, 0, 0, 1}, {1, 0, 0, 0.3f});
    for (int x = 0; x < 17; ++x) data.points.push_back({static_cast<float>(x), static_cast<float>(x * set)});
  }
  chart.SetXLabels({{0, "Jan"}, {8, "Feb"}, {16, "Mar"}});
  chart.SetChanged();
  // These frames may allocate, as they build what later ones reuse.
  Frames(2);
  std::uint64_t before = HeapAllocations();
  Frames(10);
  EXPECT_EQ(HeapAllocations() - before, 0u);

  chart.SetScale(1.6f);
  Frame();
  // Counted anew after the first scaled frame, which is allowed to allocate.
  before = HeapAllocations();
  // Each frame has a different scale, so reusing the result of one fixed scale would not pass.
  for (float scale = 1.6f; scale > 1; scale -= 0.05f) {
    chart.SetScale(scale);
    Frame();
  }
  EXPECT_EQ(HeapAllocations() - before, 0u) << "while a scale animation runs";
}

}  // namespace
}  // namespace manifesto::ui
