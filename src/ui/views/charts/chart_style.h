// What the game's charts share: their look, the labels of their values and their legends.
#pragma once

#include <string>

#include "platform/math_types.h"

namespace manifesto {

class Localization;

namespace ui {
class LineChart;
class Text;
class Widget;
}  // namespace ui

namespace chart_style {

// The game's colours for the axes, grid and labels of a chart, with whole percentages ("25%")
// for its values.
void StylePercentChart(ui::LineChart& chart);
// Numbers of people: "750", "12K", "1.5B", with the suffixes of the current language.
void StyleCountChart(ui::LineChart& chart, const Localization& localization);
std::string CountLabel(float value, const Localization& localization);

// A colour swatch and its text, to put in a row of legends; the text is `id` + "/text".
ui::Text& AddLegend(ui::Widget& parent, std::string id, Color color, std::string term, float width);

}  // namespace chart_style
}  // namespace manifesto
