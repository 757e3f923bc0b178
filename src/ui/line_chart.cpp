// Geometry of the chart, built once per change and layout, and its drawing.
#include "ui/line_chart.h"

#include <algorithm>
#include <cmath>

#include "ui/draw_context.h"
#include "ui/layout_context.h"

namespace manifesto::ui {

namespace {

// Reference pixels between the value labels and the vertical axis.
constexpr float kLabelGap = 6;
constexpr float kAxisThickness = 1.5f;
constexpr float kGridThickness = 1;
// In reference pixels. Shrinking stops here, so a very long label can still be wider than its
// space.
constexpr float kSmallestLabel = 8;
// A sharp corner's join reaches at most this many half widths out.
constexpr float kMiterLimit = 2.5f;

// Unit vector at right angles to the segment: going right, (1, 0), gives (0, 1). Coincident points
// give a zero vector instead of a division by zero.
Vector2 Normal(Vector2 from, Vector2 to) {
  const Vector2 direction = to - from;
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (length <= 0) return {};
  return {-direction.y / length, direction.x / length};
}

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Within a hundredth of a pixel of the line from `a` to `c`, in window pixels.
bool Collinear(Vector2 a, Vector2 b, Vector2 c) {
  const Vector2 ab = b - a;
  const Vector2 ac = c - a;
  const float length = std::sqrt(Dot(ac, ac));
  return length > 0 && std::abs(ab.x * ac.y - ab.y * ac.x) / length < 0.01f;
}

}  // namespace

// Rounds up to 1, 2, 2.5, 5 or 10 times a power of ten: for 37 the power is 10, and 10, 20 and 25
// are too small, so the result is 50.
float RoundUpToStep(float value) {
  // Written as a negation so that NaN is caught along with zero and negative values.
  if (!(value > 0) || !std::isfinite(value)) return 1;
  const float power = std::pow(10.0f, std::floor(std::log10(value)));
  for (const float factor : {1.0f, 2.0f, 2.5f, 5.0f, 10.0f}) {
    // A little slack, so that a value that is already round is not pushed up by rounding error.
    if (factor * power >= value * 0.9999f) return factor * power;
  }
  return 10 * power;
}

LineChart::LineChart(std::string id) : Widget(std::move(id)) {}

ChartDataSet& LineChart::AddDataSet(Color lineColor, Color fillColor) {
  return dataSets_.emplace_back(ChartDataSet{lineColor, fillColor, {}});
}

// The data range is measured at once, while the pixels wait for the next layout, which maps points
// through that range. Call it after filling a set returned by AddDataSet.
void LineChart::SetChanged() {
  MeasureData();
  MarkLayoutDirty();
}

void LineChart::MeasureData() {
  bool any = false;
  // Starting from zero keeps the top of the scale positive even when all values are negative or
  // there are none.
  float highest = 0;
  auto includeX = [this, &any](float x) {
    if (!std::isfinite(x)) return;
    minX_ = any ? std::min(minX_, x) : x;
    maxX_ = any ? std::max(maxX_, x) : x;
    any = true;
  };
  for (const ChartDataSet& set : dataSets_) {
    for (Vector2 point : set.points) {
      includeX(point.x);
      if (std::isfinite(point.y)) highest = std::max(highest, point.y);
    }
  }
  for (const ChartLabel& label : xLabels_) includeX(label.x);
  if (!any) minX_ = 0;
  // PointToPixel divides by this range, so a single x of 5 is widened to 5 through 6.
  if (!any || maxX_ <= minX_) maxX_ = minX_ + 1;
  const int lines = std::max(gridLines, 1);
  // A positive maximum_ is used as it stands. Otherwise the step between grid lines is rounded,
  // not the total, so that the lines fall on round values: a highest value of 37 over 4 lines
  // gives 9.25, rounded to 10, and a top of 40.
  top_ = maximum_ > 0 ? maximum_ : RoundUpToStep(highest / static_cast<float>(lines)) * static_cast<float>(lines);
}

Rect LineChart::PlotRect() const {
  const Rect& rect = LayoutRect();
  const float scale = LayoutScale();
  const float left = valueLabelWidth * scale;
  const float top = labelSize * 0.6f * scale;
  // X labels are centred on their points, so one at the right end needs room beyond the plot.
  const float right = (xLabels_.empty() ? 8 : 24) * scale;
  const float bottom = (xLabels_.empty() ? labelSize * 0.6f : labelSize * 1.8f) * scale;
  return {rect.x + left, rect.y + top, std::max(0.0f, rect.width - left - right),
          std::max(0.0f, rect.height - top - bottom)};
}

Vector2 LineChart::PointToPixel(Vector2 point) const {
  const Rect plot = PlotRect();
  const float across = (point.x - minX_) / (maxX_ - minX_);
  // With a top of 40, a value of 10 gives 0.25 and lands a quarter of the way up. Values outside
  // the scale stick to its edge, and non-finite ones drop to the base line.
  const float up = std::isfinite(point.y) ? std::clamp(point.y / top_, 0.0f, 1.0f) : 0;
  return {plot.x + across * plot.width, plot.y + plot.height * (1 - up)};
}

void LineChart::OnLayout(const LayoutContext& context) {
  BuildGeometry();
  PlaceLabels(context.renderer);
}

// Works in layout pixels, without the visual transform. DrawSelf applies that one, so moving or
// scaling the chart visually needs no new geometry.
void LineChart::BuildGeometry() {
  geometry_.resize(dataSets_.size());
  const float halfWidth = lineThickness * LayoutScale() / 2;
  std::vector<Vector2> pixels;
  for (std::size_t index = 0; index < dataSets_.size(); ++index) {
    pixels.clear();
    for (Vector2 point : dataSets_[index].points) {
      const Vector2 pixel = PointToPixel(point);
      // Repeated points would give segments without a direction.
      if (pixels.empty() || !(pixels.back() == pixel)) pixels.push_back(pixel);
    }
    Geometry& geometry = geometry_[index];
    geometry.fill.clear();
    geometry.line.clear();
    if (dataSets_[index].fillColor.a > 0) AddFill(pixels, geometry.fill);
    AddLine(pixels, halfWidth, geometry.line);
  }
}

// One quad per straight run of the line: the software renderer may leave a dark column of pixels
// where two blended quads meet, which a flat run of many points (a world held all level) showed.
void LineChart::AddFill(const std::vector<Vector2>& points, std::vector<Vector2>& out) const {
  const Rect plot = PlotRect();
  const float base = plot.y + plot.height;
  std::size_t start = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    // The last point has to close the open run, or the area up to it would stay unfilled. For
    // (0,10), (5,10), (10,10), (15,20) the second point is skipped, giving one quad from 0 to 10
    // and one from 10 to 15.
    const bool last = i + 1 == points.size();
    if (!last && Collinear(points[start], points[i], points[i + 1])) continue;
    const Vector2 a = points[start];
    const Vector2 b = points[i];
    out.insert(out.end(), {a, b, {b.x, base}, a, {b.x, base}, {a.x, base}});
    start = i;
  }
}

void LineChart::AddLine(const std::vector<Vector2>& points, float halfWidth, std::vector<Vector2>& out) const {
  const std::size_t count = points.size();
  if (count < 2) return;
  // Each point's offset to the line's edges: the segment's normal at the ends, the mitre of the
  // two segments' normals at a join.
  auto offsetAt = [&](std::size_t i) {
    const Vector2 before = i > 0 ? Normal(points[i - 1], points[i]) : Normal(points[i], points[i + 1]);
    const Vector2 after = i + 1 < count ? Normal(points[i], points[i + 1]) : before;
    Vector2 miter = before + after;
    const float length = std::sqrt(Dot(miter, miter));
    // Where the line doubles back on itself the two normals cancel out, so the join takes the
    // plain normal of the segment that follows.
    if (length <= 0) return after * halfWidth;
    miter = miter * (1 / length);
    // At a right-angled corner the dot product is about 0.71 and the reach 1.41 half widths. Below
    // 0.4 the limit takes over, which keeps sharp spikes short.
    const float reach = std::min(halfWidth / std::max(Dot(miter, after), 1e-3f), halfWidth * kMiterLimit);
    return miter * reach;
  };
  Vector2 previous = offsetAt(0);
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const Vector2 next = offsetAt(i + 1);
    const Vector2 a = points[i];
    const Vector2 b = points[i + 1];
    out.insert(out.end(), {a + previous, a - previous, b + next, a - previous, b - next, b + next});
    // Neighbouring quads share the offset at their common point, so the line has no gap at a join.
    previous = next;
  }
}

std::string LineChart::FormatValue(float value) const {
  if (formatValue) return formatValue(value);
  // Whole numbers only, with halves rounded away from zero: a value of 2.5 reads 3 unless
  // formatValue is set.
  return std::to_string(std::lround(value));
}

void LineChart::PlaceLabels(Renderer& renderer) {
  labels_.clear();
  const float scale = LayoutScale();
  const Rect plot = PlotRect();
  auto fitted = [&](std::string text, float width) {
    PlacedLabel label{std::move(text), {}, labelSize * scale};
    TextStyle style{FontKind::Text, label.size, labelColor, TextAlign::Left};
    const float measured = renderer.MeasureText(label.text, style).x;
    // Shrinks in proportion: size 20 measuring 80 pixels in a space of 60 becomes 15. The text is
    // then measured again, as callers align it by its final size.
    if (measured > width && measured > 0) label.size = std::max(kSmallestLabel * scale, label.size * width / measured);
    style.size = label.size;
    return std::pair{label, renderer.MeasureText(label.text, style)};
  };
  const int lines = std::max(gridLines, 1);
  for (int line = 0; line <= lines; ++line) {
    const float value = top_ * static_cast<float>(line) / static_cast<float>(lines);
    auto [label, size] = fitted(FormatValue(value), (valueLabelWidth - kLabelGap) * scale);
    const float y = PointToPixel({minX_, value}).y;
    label.topLeft = {plot.x - kLabelGap * scale - size.x, y - size.y / 2};
    labels_.push_back(std::move(label));
  }
  // Treats the labels as evenly spread: 5 labels over 400 pixels get 100 each, of which a text may
  // fill 90.
  const float spacing = xLabels_.size() > 1 ? plot.width / static_cast<float>(xLabels_.size() - 1) : plot.width;
  for (const ChartLabel& xLabel : xLabels_) {
    auto [label, size] = fitted(xLabel.text, spacing * 0.9f);
    const float x = PointToPixel({xLabel.x, 0}).x;
    label.topLeft = {x - size.x / 2, plot.y + plot.height + labelSize * 0.4f * scale};
    labels_.push_back(std::move(label));
  }
}

void LineChart::DrawTriangles(Renderer& renderer, std::span<const Vector2> vertices, const VisualTransform& transform,
                              Color color) const {
  if (vertices.empty()) return;
  // Without a visual transform the stored vertices go straight to the renderer, uncopied.
  if (transform.scale == 1 && transform.translation == Vector2{}) {
    renderer.FillTriangles(vertices, color);
    return;
  }
  transformed_.resize(vertices.size());
  std::ranges::transform(vertices, transformed_.begin(), [&transform](Vector2 v) { return transform.Apply(v); });
  renderer.FillTriangles(transformed_, color);
}

void LineChart::DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const {
  Renderer& renderer = context.renderer();
  const Rect plot = transform.Apply(PlotRect());
  const float pixels = LayoutScale() * transform.scale;
  const int lines = std::max(gridLines, 1);
  // Starts at 1 because the horizontal axis already marks zero.
  for (int line = 1; line <= lines; ++line) {
    const float y = plot.y + plot.height * (1 - static_cast<float>(line) / static_cast<float>(lines));
    renderer.FillRect({plot.x, y - kGridThickness * pixels / 2, plot.width, kGridThickness * pixels},
                      Faded(gridColor, alpha));
  }
  // Geometry dates from the last layout and the sets may have changed in number since, so both
  // sizes bound the loop. Fills come before the axes and lines so as not to cover them.
  for (std::size_t index = 0; index < geometry_.size() && index < dataSets_.size(); ++index) {
    DrawTriangles(renderer, geometry_[index].fill, transform, Faded(dataSets_[index].fillColor, alpha));
  }
  const float axis = kAxisThickness * pixels;
  // Both axes lie just outside the plot and extend to the shared corner at the bottom left.
  renderer.FillRect({plot.x - axis, plot.y, axis, plot.height + axis}, Faded(axisColor, alpha));
  renderer.FillRect({plot.x - axis, plot.y + plot.height, plot.width + axis, axis}, Faded(axisColor, alpha));
  for (std::size_t index = 0; index < geometry_.size() && index < dataSets_.size(); ++index) {
    DrawTriangles(renderer, geometry_[index].line, transform, Faded(dataSets_[index].lineColor, alpha));
  }
  for (const PlacedLabel& label : labels_) {
    const TextStyle style{FontKind::Text, label.size * transform.scale, Faded(labelColor, alpha), TextAlign::Left};
    renderer.DrawText(label.text, transform.Apply(label.topLeft), style);
  }
}

}  // namespace manifesto::ui
