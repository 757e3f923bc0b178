// The charts' look and labels.
#include "ui/views/charts/chart_style.h"

#include <cmath>

#include "platform/localization.h"
#include "ui/line_chart.h"
#include "ui/panel.h"
#include "ui/text.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/common/language_numbers.h"
#include "ui/views/common/number_format.h"
#include "ui/views/common/palette.h"

namespace manifesto::chart_style {

namespace {

constexpr float kSwatch = 14;

// Common base of both chart styles. Each public styler calls it first, then adds its own label
// width and value format.
void StyleChart(ui::LineChart& chart) {
  chart.axisColor = palette::kMuted;
  chart.labelColor = palette::kMuted;
  chart.gridColor = palette::kText.WithAlpha(0.08f);
  chart.labelSize = 14;
  chart.lineThickness = 3;
}

}  // namespace

void StylePercentChart(ui::LineChart& chart) {
  StyleChart(chart);
  chart.valueLabelWidth = 52;
  chart.formatValue = [](float value) { return std::to_string(std::lround(value)) + "%"; };
}

void StyleCountChart(ui::LineChart& chart, const Localization& localization) {
  StyleChart(chart);
  chart.valueLabelWidth = 90;
  // The formatter holds `localization` by reference and runs whenever the chart labels a value, so
  // the Localization must outlive the chart.
  chart.formatValue = [&localization](float value) { return CountLabel(value, localization); };
}

std::string CountLabel(float value, const Localization& localization) {
  struct Unit {
    double size;
    const char* term;
  };
  // Largest unit first, because the loop returns at the first one the value reaches: 2,500,000 is
  // below 999,500,000 but above 999,500, so it is counted in millions.
  static constexpr Unit kUnits[] = {{1e9, "Chart/Billions"}, {1e6, "Chart/Millions"}, {1e3, "Chart/Thousands"}};
  std::string text;
  const LanguageNumbers numbers(localization);
  for (const Unit& unit : kUnits) {
    // Values that round up to the unit take it: 999,700 reads "1M", not "1,000K".
    if (std::abs(value) < unit.size * 0.9995) continue;
    // 1.54 rounds to 15 tenths, which leaves 5, so one decimal is kept. 2.04 rounds to 20 and 9.96
    // to 100, which leave 0, so they read "2" and "10".
    const double scaled = value / unit.size;
    // One decimal only where it says something: "1.5B", but "12B".
    FormatNumber(scaled, std::abs(scaled) < 10 && std::fmod(std::round(scaled * 10), 10) != 0 ? 1 : 0,
                 numbers.Culture(), text);
    return text + localization.GetTranslation(unit.term);
  }
  // Reached by magnitudes below 999.5, which are written whole and without a suffix.
  FormatNumber(value, 0, numbers.Culture(), text);
  return text;
}

// `width` covers the swatch as well: the text starts 22 pixels in, after the 14 of the swatch and
// a gap of 8.
ui::Text& AddLegend(ui::Widget& parent, std::string id, Color color, std::string term, float width) {
  auto& legend = parent.Add<ui::Widget>(id);
  legend.SetSizeDelta({width, 24});
  auto& swatch = legend.Add<ui::Panel>(id + "/swatch", color);
  swatch.cornerRadius = 3;
  swatch.SetBlocksRaycasts(false);
  swatch.Place({0, 0.5f}, {kSwatch, kSwatch});
  ui::Text& text = hud_style::AddText(legend, id + "/text", 16, FontKind::Text, palette::kText);
  text.SetTerm(std::move(term));
  text.Stretch({kSwatch + 8, 0, 0, 0});
  return text;
}

}  // namespace manifesto::chart_style
