// A line chart: data sets of points, each drawn as a line with an optional fill down to the
// horizontal axis, over axes and a few horizontal grid lines with their values.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/math_types.h"
#include "platform/renderer.h"
#include "ui/widget.h"

namespace manifesto::ui {

struct ChartDataSet {
  Color lineColor{1, 1, 1, 1};
  // No fill while its alpha is 0.
  Color fillColor{0, 0, 0, 0};
  // In data units, in the order the line joins them.
  std::vector<Vector2> points;
};

// A label under the horizontal axis at a data x.
struct ChartLabel {
  float x = 0;
  std::string text;
};

class LineChart : public Widget {
 public:
  explicit LineChart(std::string id = {});

  // Reference pixels, except the grid line count.
  float lineThickness = 3;
  float labelSize = 14;
  float valueLabelWidth = 64;
  int gridLines = 4;
  Color axisColor{0.62f, 0.64f, 0.70f, 1};
  Color gridColor{1, 1, 1, 0.08f};
  Color labelColor{0.62f, 0.64f, 0.70f, 1};
  // Writes a grid line's value; whole numbers when unset.
  std::function<std::string(float value)> formatValue;

  // Data sets are drawn in the order added, later ones on top. Changes to them, the maximum and
  // the labels show once SetChanged is called: the geometry is kept until then.
  ChartDataSet& AddDataSet(Color lineColor, Color fillColor = {0, 0, 0, 0});
  void ClearDataSets() { dataSets_.clear(); }
  std::span<ChartDataSet> DataSets() { return dataSets_; }
  std::span<const ChartDataSet> DataSets() const { return dataSets_; }
  // The top of the vertical axis; 0 or less: the data's maximum, rounded up to a round value.
  void SetMaximum(float maximum) { maximum_ = maximum; }
  void SetXLabels(std::vector<ChartLabel> labels) { xLabels_ = std::move(labels); }
  void SetChanged();

  // As of the last SetChanged. The horizontal axis runs from the smallest x to the largest.
  float VerticalMaximum() const { return top_; }
  float MinimumX() const { return minX_; }
  float MaximumX() const { return maxX_; }
  // In window pixels as of the last layout, before scale animations.
  Rect PlotRect() const;
  Vector2 PointToPixel(Vector2 point) const;

 protected:
  void OnLayout(const LayoutContext& context) override;
  void DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const override;

 private:
  struct Geometry {
    std::vector<Vector2> fill;
    std::vector<Vector2> line;
  };
  struct PlacedLabel {
    std::string text;
    Vector2 topLeft;
    float size = 0;  // window pixels
  };

  void MeasureData();
  void BuildGeometry();
  void PlaceLabels(Renderer& renderer);
  void AddLine(const std::vector<Vector2>& points, float halfWidth, std::vector<Vector2>& out) const;
  void AddFill(const std::vector<Vector2>& points, std::vector<Vector2>& out) const;
  void DrawTriangles(Renderer& renderer, std::span<const Vector2> vertices, const VisualTransform& transform,
                     Color color) const;
  std::string FormatValue(float value) const;

  std::vector<ChartDataSet> dataSets_;
  std::vector<ChartLabel> xLabels_;
  float maximum_ = 0;
  float top_ = 1;
  float minX_ = 0;
  float maxX_ = 1;
  // Built at the first layout after SetChanged, in window pixels.
  std::vector<Geometry> geometry_;
  std::vector<PlacedLabel> labels_;
  // Vertices moved by a scale animation; kept so that drawing does not allocate.
  mutable std::vector<Vector2> transformed_;
};

// The smallest of 1, 2, 2.5 and 5 times a power of ten that is at least `value`; 1 for 0 or less.
float RoundUpToStep(float value);

}  // namespace manifesto::ui
